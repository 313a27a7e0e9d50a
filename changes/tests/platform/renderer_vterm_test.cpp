// The renderer's bytes fed to libvterm: after every frame the emulator's cells, colours,
// blink and cursor must equal the cell buffer's.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

#include "platform/cp437.h"
#include "platform/renderer.h"
#include "screen/console.h"
#include "screen/display.h"
#include "testing/headless_console.h"

namespace changes {
namespace {

// PC colour number to the ANSI palette index it is sent as.
int AnsiIndex(int pc) {
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return pc < 8 ? kMap[pc] : 8 + kMap[pc - 8];
}

class Emulator {
 public:
  Emulator(int rows = kScreenRows, int columns = kScreenColumns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    static const VTermScreenCallbacks callbacks = {nullptr, nullptr, nullptr, &Emulator::SetProp,
                                                   nullptr, nullptr, nullptr, nullptr};
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }

  void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  // Every difference between the emulator and the frame, as text (empty when equal).
  std::string Compare(const ScreenFrame& frame) const {
    std::string diff;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
        const Cell want = frame.At(column, row);
        const char32_t glyph = cell.chars[0] == 0 ? U' ' : cell.chars[0];
        const char32_t wantGlyph = want.ch == 0 ? U' ' : Cp437Glyph(want.ch);
        const bool fgOk =
            VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == AnsiIndex(want.attr & 0x0F);
        const bool bgOk = VTERM_COLOR_IS_INDEXED(&cell.bg) &&
                          cell.bg.indexed.idx == AnsiIndex((want.attr >> 4) & 7);
        const bool blinkOk = (cell.attrs.blink != 0) == ((want.attr & 0x80) != 0);
        if (glyph != wantGlyph || !fgOk || !bgOk || !blinkOk || cell.width != 1) {
          diff += "(" + std::to_string(column) + "," + std::to_string(row) + ") ";
          if (diff.size() > 400) return diff;
        }
      }
    }
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
    if (cursor.row != frame.cursorRow - 1 || cursor.col != frame.cursorColumn - 1) {
      diff += "cursor position; ";
    }
    if (cursorVisible_ != frame.cursorVisible) diff += "cursor visibility; ";
    return diff;
  }

 private:
  static int SetProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
      static_cast<Emulator*>(user)->cursorVisible_ = value->boolean;
    return 1;
  }

  VTerm* vt_;
  VTermScreen* screen_;
  bool cursorVisible_ = true;
};

// Draws a series of screens with the console and checks the emulator after each.
TEST(RendererInEmulator, SeriesOfScreensMatchesTheCellBuffer) {
  HeadlessConsole screen;
  Renderer renderer;
  Emulator emulator;
  auto check = [&](const char* step) {
    emulator.Feed(renderer.Render(Con().Frame()));
    EXPECT_EQ(emulator.Compare(Con().Frame()), "") << step;
  };

  check("blank start");

  // Every attribute byte: 16 colours on 8 backgrounds, with and without blink, and all 256
  // characters of the code page.
  for (int i = 0; i < 256; ++i) {
    Con().PutCell(1 + i % 80, 1 + i / 80,
                  Cell{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
    Con().PutCell(1 + i % 80, 5 + i / 80,
                  Cell{static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i ^ 0x5A)});
  }
  check("all attributes and characters");

  // A box over text, in the program's colours.
  SetBackgroundColour(kBlue);
  SetTextColour(kWhite);
  GotoXY(1, 12);
  WriteText("Some text under the box, Ch\x81n-Tzu, \xDB\xDB\xDB and more text here");
  DrawFrame(FrameRect{25, 10, 50, 20}, false);
  check("box over text");

  // Blinking red text, and the cursor hidden.
  SetTextColour(kRed + kBlink);
  GotoXY(2, 22);
  WriteText("             Make sure your printer is at Top of Page!");
  SetCursor(false);
  check("blink and hidden cursor");

  // One changed row.
  SetTextColour(kYellow);
  GotoXY(28, 22);
  ClearToEndOfRow();
  WriteText("Select an Option: ");
  SetCursor(true);
  check("a changed row");

  // A cleared window, and text that wraps and scrolls in it.
  SetWindow(3, 14, 73, 22);
  SetBackgroundColour(kBlack);
  ClearWindow();
  GotoXY(6, 9);
  WriteText(std::string(120, 'w'));
  check("cleared window with scroll");
  FullWindow();

  // The last cell of the screen and the whole screen cleared to blue.
  Con().PutCell(80, 25, Cell{0xBC, 0x1E});
  check("bottom right corner");
  SetBackgroundColour(kBlue);
  ClearWindow();
  check("cleared screen");

  // The comparison itself sees a wrong character, colour or blink.
  for (auto change : {+[](Cell& c) { c.ch = 'x'; }, +[](Cell& c) { c.attr ^= 0x01; },
                      +[](Cell& c) { c.attr ^= 0x10; }, +[](Cell& c) { c.attr ^= 0x80; }}) {
    ScreenFrame other = Con().Frame();
    change(other.At(7, 9));
    EXPECT_EQ(emulator.Compare(other), "(7,9) ");
  }
}

TEST(RendererInEmulator, WideTerminalKeepsTheScreenInItsTopLeftCorner) {
  HeadlessConsole screen;
  Renderer renderer;
  Emulator emulator(40, 120);
  emulator.Feed(std::string(40 * 120, 'x'));  // what the shell left
  SetBackgroundColour(kBlue);
  SetTextColour(kWhite);
  ClearWindow();
  GotoXY(80, 25);
  emulator.Feed(renderer.Render(Con().Frame()));
  EXPECT_EQ(emulator.Compare(Con().Frame()), "");
}

TEST(Renderer, SendsOnlyWhatChanged) {
  HeadlessConsole screen;
  Renderer renderer;
  const std::string first = renderer.Render(Con().Frame());
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(renderer.Render(Con().Frame()), "");

  GotoXY(10, 5);
  WriteText("ab");
  // Cursor hidden while drawing, one move, the colour (unchanged since the first frame), the
  // two characters, the cursor put back and shown.
  EXPECT_EQ(renderer.Render(Con().Frame()), "\x1b[?25l\x1b[5;10Hab\x1b[5;12H\x1b[?25h");

  SetTextColour(kYellow);
  GotoXY(10, 5);
  WriteText(
      "\xC9\xCD"
      "c");
  SetCursor(false);
  // New colour once; after box characters the position is set again before ASCII.
  EXPECT_EQ(renderer.Render(Con().Frame()), "\x1b[?25l\x1b[5;10H" + SgrForAttr(0x0E) +
                                                "\xE2\x95\x94\xE2\x95\x90\x1b[5;12Hc" +
                                                "\x1b[5;13H");

  renderer.Invalidate();
  EXPECT_NE(renderer.Render(Con().Frame()).find("\x1b[2J"), std::string::npos);
}

TEST(Renderer, PcColoursAsSgr) {
  EXPECT_EQ(SgrForAttr(0x07), "\x1b[0;37;40m");
  EXPECT_EQ(SgrForAttr(0x1E), "\x1b[0;93;44m");
  EXPECT_EQ(SgrForAttr(0x1F), "\x1b[0;97;44m");
  EXPECT_EQ(SgrForAttr(0x84), "\x1b[0;5;31;40m");
  EXPECT_EQ(SgrForAttr(0x08), "\x1b[0;90;40m");
  EXPECT_EQ(SgrForAttr(0x61), "\x1b[0;34;43m");
}

}  // namespace
}  // namespace changes
