// The renderer's bytes fed to libvterm: after every frame the emulator's cells, colours,
// blink and cursor must equal the cell buffer's. Where the bytes are the point (the cheapest
// way of drawing a change), they are compared too.
#include <gtest/gtest.h>
#include <vterm.h>

#include <functional>
#include <string>
#include <string_view>

#include "common/cp437.h"
#include "platform/cells.h"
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
  Emulator(int rows = kScreenRows, int columns = kScreenColumns) : rows_(rows), columns_(columns) {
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
        const VTermScreenCell cell = CellAt(column, row);
        const Cell want = frame.At(column, row);
        // The second half of a wide character: libvterm marks it with (uint32_t) -1.
        const char32_t glyph = cell.chars[0] == 0 ? U' ' : cell.chars[0];
        const char32_t wantGlyph = IsRightHalf(want)  ? char32_t(0xFFFFFFFF)
                                   : want.other != 0 ? want.other
                                   : want.ch == 0    ? U' '
                                                     : common::Cp437Glyph(want.ch);
        const int wantWidth = IsWideCharacter(want) ? 2 : 1;
        const bool fgOk =
            VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == AnsiIndex(want.attr & 0x0F);
        const bool bgOk = VTERM_COLOR_IS_INDEXED(&cell.bg) &&
                          cell.bg.indexed.idx == AnsiIndex((want.attr >> 4) & 7);
        const bool blinkOk = (cell.attrs.blink != 0) == ((want.attr & 0x80) != 0);
        // (libvterm keeps no colours of its own for a second half: the terminal draws the
        // character in those of its first, which the frame gives both halves.)
        const bool lookOk = IsRightHalf(want) ? want.attr == frame.At(column - 1, row).attr
                                              : fgOk && bgOk && blinkOk;
        if (glyph != wantGlyph || !lookOk || cell.width != wantWidth) {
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

  // The cells of a larger terminal outside the 80 x 25 of the screen that are not blank in
  // the terminal's own colours.
  std::string CompareOutside() const {
    std::string diff;
    for (int row = 1; row <= rows_; ++row) {
      for (int column = row <= kScreenRows ? kScreenColumns + 1 : 1; column <= columns_; ++column) {
        const VTermScreenCell cell = CellAt(column, row);
        if ((cell.chars[0] != 0 && cell.chars[0] != U' ') || !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) {
          diff += "(" + std::to_string(column) + "," + std::to_string(row) + ") ";
          if (diff.size() > 400) return diff;
        }
      }
    }
    return diff;
  }

 private:
  VTermScreenCell CellAt(int column, int row) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }

  static int SetProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
      static_cast<Emulator*>(user)->cursorVisible_ = value->boolean;
    return 1;
  }

  VTerm* vt_;
  VTermScreen* screen_;
  int rows_, columns_;
  bool cursorVisible_ = true;
};

// A screen of blanks in one attribute.
ScreenFrame BlankFrame(std::uint8_t attr) {
  ScreenFrame frame;
  for (Cell& cell : frame.cells) cell = Cell{' ', attr};
  return frame;
}

// CP437 text along a row.
void Put(ScreenFrame& frame, int column, int row, std::string_view text, std::uint8_t attr) {
  for (char ch : text) frame.At(column++, row) = Cell{static_cast<std::uint8_t>(ch), attr};
}

// Draws a series of screens with the console and checks the emulator after each.
TEST(RendererInEmulator, SeriesOfScreensMatchesTheCellBuffer) {
  HeadlessConsole screen;
  Console& con = screen.con;
  Renderer renderer;
  Emulator emulator;
  auto check = [&](const char* step) {
    emulator.Feed(renderer.Render(con.Frame()));
    EXPECT_EQ(emulator.Compare(con.Frame()), "") << step;
  };

  check("blank start");

  // Every attribute byte: 16 colours on 8 backgrounds, with and without blink, and all 256
  // characters of the code page.
  for (int i = 0; i < 256; ++i) {
    con.PutCell(1 + i % 80, 1 + i / 80,
                Cell{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
    con.PutCell(1 + i % 80, 5 + i / 80,
                Cell{static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i ^ 0x5A)});
  }
  check("all attributes and characters");

  // A box over text, in the program's colours.
  con.SetBackgroundColour(kBlue);
  con.SetTextColour(kWhite);
  con.GotoXY(1, 12);
  con.Write("Some text under the box, Ch\x81n-Tzu, \xDB\xDB\xDB and more text here");
  DrawFrame(con, FrameRect{25, 10, 50, 20}, false);
  check("box over text");

  // Blinking red text, and the cursor hidden.
  con.SetTextColour(kRed + kBlink);
  con.GotoXY(2, 22);
  con.Write("             Make sure your printer is at Top of Page!");
  SetCursor(con, false);
  check("blink and hidden cursor");

  // One changed row.
  con.SetTextColour(kYellow);
  con.GotoXY(28, 22);
  con.ClearToEndOfRow();
  con.Write("Select an Option: ");
  SetCursor(con, true);
  check("a changed row");

  // A cleared window, and text that wraps and scrolls in it.
  con.SetWindow(3, 14, 73, 22);
  con.SetBackgroundColour(kBlack);
  con.ClearWindow();
  con.GotoXY(6, 9);
  con.Write(std::string(120, 'w'));
  check("cleared window with scroll");
  con.FullWindow();

  // The last cell of the screen and the whole screen cleared to blue.
  con.PutCell(80, 25, Cell{0xBC, 0x1E});
  check("bottom right corner");
  con.SetBackgroundColour(kBlue);
  con.ClearWindow();
  check("cleared screen");

  // The comparison itself sees a wrong character, colour or blink.
  for (auto change : {+[](Cell& c) { c.ch = 'x'; }, +[](Cell& c) { c.attr ^= 0x01; },
                      +[](Cell& c) { c.attr ^= 0x10; }, +[](Cell& c) { c.attr ^= 0x80; }}) {
    ScreenFrame other = con.Frame();
    change(other.At(7, 9));
    EXPECT_EQ(emulator.Compare(other), "(7,9) ");
  }
}

// Text in any script: characters beyond the code page, narrow and wide, written, written over
// in one half, scrolled, erased and drawn in every colour; after every change the emulator shows
// the cells. The bytes of a few are the point: a wide character is sent as its UTF-8 once, for
// both its cells, and the column is set again after it before ASCII.
TEST(RendererInEmulator, TextInAnyScriptMatchesTheCellBuffer) {
  HeadlessConsole screen;
  Console& con = screen.con;
  Renderer renderer;
  Emulator emulator;
  auto check = [&](const char* step) {
    const std::string bytes = renderer.Render(con.Frame());
    emulator.Feed(bytes);
    EXPECT_EQ(emulator.Compare(con.Frame()), "") << step;
    return bytes;
  };
  check("blank start");

  con.GotoXY(10, 5);
  EXPECT_EQ((con.WriteText("\u6211a"), check("a wide character, then ASCII")),
            "\x1b[5;10H\xE6\x88\x91\x1b[12Ga");
  con.GotoXY(1, 3);
  con.SetTextColour(kYellow);
  con.WriteText("1:\u6211\u5E94\u8BE5\u6362\u5DE5\u4F5C\u5417\uFF1F");
  con.GotoXY(1, 4);
  con.WriteText("2:\u039D\u03B1\u03B9, \u03B8\u03B1 \u03C4\u03B1\u03BE\u03B9\u03B4\u03AD\u03C8\u03C9;");
  con.GotoXY(1, 6);
  con.WriteText("3:S\u00E3o Paulo ou Z\u00FCrich? \u0160ibenik, \u0141\u00F3d\u017A.");
  check("Chinese, Greek and accents");

  // Written over: the first half of one, the second half of another, both of a third with a
  // narrow character each, and a wide one over two narrow ones.
  con.SetTextColour(kWhite);
  con.GotoXY(3, 3);
  con.Write("x");
  con.GotoXY(6, 3);
  con.Write("y");
  con.GotoXY(7, 3);
  con.WriteText("\u03A9\u03A9");
  con.GotoXY(1, 4);
  con.WriteText("\u4E2D");
  check("halves written over");

  // A wide character at every column of a row, odd and even, in every colour of the row.
  for (int column = 1; column <= 79; ++column) {
    con.SetTextAttr(static_cast<std::uint8_t>(column * 3));
    con.PutCell(column, 8 + column % 2, OtherCell(U'\u6C34', static_cast<std::uint8_t>(column)));
  }
  check("wide characters everywhere");

  // Scrolled in a window, cleared from a second half, a row end erased past them.
  con.SetWindow(3, 5, 60, 9);
  con.GotoXY(1, 5);
  con.SetTextColour(kLightGray);
  con.WriteText(std::string(57, '-') + "\u6587");
  check("scrolled");
  con.FullWindow();
  con.GotoXY(12, 8);
  con.ClearToEndOfRow();
  check("cleared from a second half");
  con.SetBackgroundColour(kBlue);
  con.ClearWindow();
  con.WriteText("\u6C34\u706B");
  check("cleared, and two again");

  // The comparison sees a wide character where a narrow one should be, and the reverse.
  ScreenFrame other = con.Frame();
  other.At(1, 1) = Cell{'x', other.At(1, 1).attr};
  EXPECT_NE(emulator.Compare(other), "");
}

// Each way of bringing the terminal from one frame to the next, with the bytes it takes: the
// shortest cursor moves, short unchanged stretches sent again, blanks erased, colours changed
// only as far as they differ, the last column and characters outside ASCII. Each case starts
// from the same screen (white on black, a line of text on row 5, an indented one on row 7)
// with the cursor where the case has it, and the pen white on black.
TEST(RendererInEmulator, EachWayOfDrawingAChange) {
  struct Case {
    const char* name;
    int fromColumn, fromRow;
    std::function<void(ScreenFrame&)> change;
    int toColumn, toRow;
    std::string bytes;
    bool shownBefore = false, shownAfter = false;
  };
  const std::string box = "\xE2\x95\x90";  // the double horizontal line, CP437 0xCD
  auto put = [](int column, int row, std::string text, std::uint8_t attr = 0x07) {
    return [=](ScreenFrame& frame) { Put(frame, column, row, text, attr); };
  };
  const Case cases[] = {
      // Cursor moves.
      {"a character where the cursor stands", 10, 10, put(10, 10, "a"), 11, 10, "a"},
      {"forward along the row", 10, 10, put(15, 10, "a"), 16, 10, "\x1b[5Ca"},
      {"far along the row: to the column", 10, 10, put(60, 10, "a"), 61, 10, "\x1b[60Ga"},
      {"a little back", 10, 10, put(8, 10, "a"), 9, 10, "\b\ba"},
      {"further back", 60, 10, put(52, 10, "a"), 53, 10, "\x1b[8Da"},
      {"to the row's start", 10, 10, put(1, 10, "a"), 2, 10, "\ra"},
      {"down a row", 10, 10, put(10, 11, "a"), 11, 11, "\na"},
      {"down five rows", 10, 10, put(10, 15, "a"), 11, 15, "\x1b[5Ba"},
      {"up a row", 10, 10, put(10, 9, "a"), 11, 9, "\x1bMa"},
      {"up three rows", 10, 20, put(10, 17, "a"), 11, 17, "\x1b[3Aa"},
      {"to a row in the same column", 10, 10, put(10, 2, "a"), 11, 2, "\x1b[2da"},
      {"to the next row's start", 10, 10, put(1, 11, "a"), 2, 11, "\r\na"},
      {"elsewhere", 10, 10, put(60, 20, "a"), 61, 20, "\x1b[20;60Ha"},
      {"only the cursor moves", 10, 10, [](ScreenFrame&) {}, 60, 20, "\x1b[20;60H"},
      {"to the top left corner", 10, 10, put(1, 1, "a"), 2, 1, "\x1b[Ha"},
      // Unchanged cells between changes: sent again where that is shorter than a move.
      {"a short gap sent again", 10, 10,
       [](ScreenFrame& f) { Put(f, 10, 10, "a", 7); Put(f, 13, 10, "b", 7); }, 14, 10, "a  b"},
      {"a longer gap moved over", 10, 10,
       [](ScreenFrame& f) { Put(f, 10, 10, "a", 7); Put(f, 20, 10, "b", 7); }, 21, 10,
       "a\x1b[9Cb"},
      {"letters in a word sent again", 5, 5,
       [](ScreenFrame& f) { Put(f, 5, 5, "Q", 7); Put(f, 9, 5, "K", 7); }, 10, 5, "QuicK"},
      {"a word moved over", 5, 5,
       [](ScreenFrame& f) { Put(f, 5, 5, "Q", 7); Put(f, 11, 5, "B", 7); }, 12, 5, "Q\x1b[5CB"},
      // Colours: only what differs.
      {"only the text colour", 10, 10, put(10, 10, "a", 0x0E), 11, 10, "\x1b[93ma"},
      {"only the background", 10, 10, put(10, 10, "a", 0x17), 11, 10, "\x1b[44ma"},
      {"blink on", 10, 10, put(10, 10, "a", 0x87), 11, 10, "\x1b[5ma"},
      {"blink off", 10, 10,
       [](ScreenFrame& f) { Put(f, 10, 10, "a", 0x87); Put(f, 11, 10, "b", 0x07); }, 12, 10,
       "\x1b[5ma\x1b[25mb"},
      {"blink off and both colours: the full form is shorter", 10, 10,
       [](ScreenFrame& f) { Put(f, 10, 10, "a", 0x87); Put(f, 11, 10, "b", 0x1E); }, 12, 10,
       "\x1b[5ma\x1b[0;93;44mb"},
      {"a colour alone changes", 5, 5, put(5, 5, "quick", 0x0C), 10, 5, "\x1b[91mquick"},
      // (Consoles that show 90-97 as bold, as the Linux console does, keep that for 30-37.)
      {"from a bright text colour to a normal one, with normal intensity", 10, 10,
       [](ScreenFrame& f) { Put(f, 10, 10, "a", 0x0F); Put(f, 11, 10, "b", 0x07); }, 12, 10,
       "\x1b[97ma\x1b[22;37mb"},
      // Blanks: erased (in the colour they have) where that is shorter than sending them.
      {"blanks inside a row erased", 5, 5, put(5, 5, std::string(15, ' ')), 5, 5, "\x1b[15X"},
      {"a row's end erased in another background", 10, 5, put(10, 5, std::string(71, ' '), 0x17),
       10, 5, "\x1b[44m\x1b[71X"},
      {"a whole row erased, then the next", 1, 5,
       [](ScreenFrame& f) {
         Put(f, 1, 5, std::string(80, ' '), 0x27);
         Put(f, 1, 6, std::string(80, ' '), 0x27);
       },
       1, 6, "\x1b[42m\x1b[80X\n\x1b[80X"},
      {"a row's start erased", 8, 6, put(1, 5, std::string(8, ' '), 0x17), 8, 5,
       "\x1bM\x1b[44m\x1b[1K"},
      {"a row's start erased and text after it", 9, 6,
       [](ScreenFrame& f) { Put(f, 1, 5, "        Quick", 0x17); }, 14, 5,
       "\b\x1bM\x1b[44m\x1b[1K Quick"},
      {"blanks erased from below the cursor, well before the first change", 30, 8,
       put(41, 7, std::string(13, ' ')), 30, 7, "\x1bM\x1b[24X"},
      {"blanks erased from the row's start, well before the first change", 60, 8,
       put(41, 7, std::string(13, ' ')), 1, 7, "\r\x1bM\x1b[53X"},
      {"a few blanks are sent", 5, 5, put(5, 5, "    ", 0x07), 9, 5, "    "},
      {"blanks that blink are sent, not erased", 5, 5, put(5, 5, std::string(15, ' '), 0x87),
       20, 5, "\x1b[5m" + std::string(15, ' ')},
      {"byte 0 looks like a blank", 10, 10, put(10, 10, std::string(1, '\0')), 10, 10, ""},
      // The last column and characters outside ASCII: after them the column is set again.
      {"the last column", 10, 10, put(80, 10, "z"), 80, 10, "\x1b[80Gz\x1b[80G"},
      {"the last column, then the next row", 10, 10,
       [](ScreenFrame& f) { Put(f, 80, 10, "z", 7); Put(f, 1, 11, "y", 7); }, 2, 11,
       "\x1b[80Gz\r\ny"},
      {"box characters, then text", 10, 10, put(10, 10, "\xCD\xCD" "a"), 13, 10,
       box + box + "\x1b[12Ga"},
      {"box characters, then a move", 10, 10,
       [](ScreenFrame& f) { Put(f, 10, 10, "\xCD", 7); Put(f, 20, 10, "a", 7); }, 21, 10,
       box + "\x1b[20Ga"},
      {"box characters, then the cursor", 10, 10, put(10, 10, "\xCD"), 11, 10,
       box + "\x1b[11G"},
      {"box characters, then an erase", 1, 5,
       [](ScreenFrame& f) { Put(f, 1, 5, "\xCD" + std::string(79, ' '), 7); }, 2, 5,
       box + "\x1b[2G\x1b[43X"},
      // The cursor shown or hidden as the frame has it; hidden while cells are drawn on
      // other rows than its own.
      {"the cursor shown", 10, 10, [](ScreenFrame&) {}, 10, 10, "\x1b[?25h", false, true},
      {"the cursor hidden", 10, 10, [](ScreenFrame&) {}, 10, 10, "\x1b[?25l", true, false},
      {"typing on the cursor's row", 10, 10, put(10, 10, "a"), 11, 10, "a", true, true},
      {"drawing on another row", 10, 10, put(10, 12, "a"), 10, 10,
       "\x1b[?25l\n\na\b\x1bM\x1bM\x1b[?25h", true, true},
  };
  ScreenFrame start = BlankFrame(0x07);
  Put(start, 1, 5, "The quick brown fox jumps over the lazy dog.", 0x07);
  Put(start, 41, 7, "indented line", 0x07);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer renderer;
    Emulator emulator;
    start.cursorColumn = c.fromColumn;
    start.cursorRow = c.fromRow;
    start.cursorVisible = c.shownBefore;
    emulator.Feed(renderer.Render(start));
    ASSERT_EQ(emulator.Compare(start), "");
    ScreenFrame next = start;
    c.change(next);
    next.cursorColumn = c.toColumn;
    next.cursorRow = c.toRow;
    next.cursorVisible = c.shownAfter;
    const std::string bytes = renderer.Render(next);
    EXPECT_EQ(bytes, c.bytes);
    emulator.Feed(bytes);
    EXPECT_EQ(emulator.Compare(next), "");
  }
}

// Every attribute after every other: characters in one attribute then the other, and blanks
// erased in one attribute after characters in another.
TEST(RendererInEmulator, ColoursChangeFromEveryAttributeToEveryOther) {
  Renderer renderer;
  Emulator emulator;
  for (int from = 0; from < 256; ++from) {
    ScreenFrame frame = BlankFrame(0x07);
    for (int to = 0; to < 256; ++to) {
      const int at = 2 * to;
      frame.At(1 + at % 80, 1 + at / 80) = Cell{'A', static_cast<std::uint8_t>(from)};
      frame.At(1 + (at + 1) % 80, 1 + (at + 1) / 80) = Cell{'B', static_cast<std::uint8_t>(to)};
    }
    for (int to = 0; to < 128; ++to) {  // blanks that can be erased do not blink
      const int at = 8 * kScreenColumns + 7 * to;
      frame.At(1 + at % 80, 1 + at / 80) = Cell{'x', static_cast<std::uint8_t>(from)};
      for (int i = 1; i < 7; ++i) {
        frame.At(1 + (at + i) % 80, 1 + (at + i) / 80) = Cell{' ', static_cast<std::uint8_t>(to)};
      }
    }
    emulator.Feed(renderer.Render(frame));
    ASSERT_EQ(emulator.Compare(frame), "") << "from attribute " << from;
  }
}

// After Invalidate the screen is drawn in full, whatever the terminal showed and was set to:
// colours and attributes of its own, a scroll region, the cursor anywhere. Moves up and down
// after that do not scroll in the old region.
TEST(RendererInEmulator, FullRedrawAfterInvalidateDrawsOverAnything) {
  Renderer renderer;
  Emulator emulator;
  ScreenFrame frame = BlankFrame(0x1F);
  Put(frame, 3, 2, "\xC9\xCD\xCD\xCD\xBB Redrawn", 0x1E);
  Put(frame, 1, 10, "row ten", 0x4F);
  Put(frame, 1, 11, "row eleven", 0x4F);
  Put(frame, 75, 25, "last", 0x70);
  emulator.Feed(renderer.Render(frame));
  ASSERT_EQ(emulator.Compare(frame), "");

  std::string mess = "\x1b[1;4;7;31;46m";
  for (int i = 0; i < 30; ++i) mess += "garbage \xE2\x95\x90 everywhere ";
  mess += "\x1b[5;10r\x1b[12;40H\x1b[?25l";
  emulator.Feed(mess);
  ASSERT_NE(emulator.Compare(frame), "");

  renderer.Invalidate();
  EXPECT_FALSE(renderer.Valid());
  const std::string redraw = renderer.Render(frame);
  EXPECT_EQ(redraw.rfind("\x1b[?25l\x1b[m\x1b[r\x1b[H\x1b[2J", 0), 0u);
  emulator.Feed(redraw);
  EXPECT_EQ(emulator.Compare(frame), "");

  // Row 10 was the bottom of the old scroll region.
  Put(frame, 5, 10, "TEN", 0x4F);
  Put(frame, 5, 11, "ELEVEN", 0x4F);
  frame.cursorColumn = 5;
  frame.cursorRow = 9;
  emulator.Feed(renderer.Render(frame));
  EXPECT_EQ(emulator.Compare(frame), "");
}

// A terminal larger than 80 x 25 shows the screen in its top left corner; the rest stays
// blank in the terminal's own colours, also where rows end in blanks of a colour.
TEST(RendererInEmulator, WideTerminalKeepsTheScreenInItsTopLeftCorner) {
  HeadlessConsole screen;
  Console& con = screen.con;
  Renderer renderer;
  Emulator emulator(40, 120);
  emulator.Feed(std::string(40 * 120, 'x'));  // what the shell left
  con.SetBackgroundColour(kBlue);
  con.SetTextColour(kWhite);
  con.ClearWindow();
  con.GotoXY(80, 25);
  emulator.Feed(renderer.Render(con.Frame()));
  EXPECT_EQ(emulator.Compare(con.Frame()), "");
  EXPECT_EQ(emulator.CompareOutside(), "");

  // Rows that end in blanks of other colours, and one that ends in a character.
  con.GotoXY(1, 3);
  con.Write("a line");
  con.SetBackgroundColour(kRed);
  con.GotoXY(10, 4);
  con.ClearToEndOfRow();
  con.PutCell(80, 5, Cell{'#', 0x1F});
  con.GotoXY(1, 1);
  emulator.Feed(renderer.Render(con.Frame()));
  EXPECT_EQ(emulator.Compare(con.Frame()), "");
  EXPECT_EQ(emulator.CompareOutside(), "");
}

TEST(Renderer, SendsOnlyWhatChanged) {
  HeadlessConsole screen;
  Console& con = screen.con;
  Renderer renderer;
  const std::string first = renderer.Render(con.Frame());
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(renderer.Render(con.Frame()), "");

  con.GotoXY(10, 5);
  con.Write("ab");
  // One move, the two characters (the colour unchanged since the first frame); they leave
  // the cursor where the frame has it, on its own row, so it stays shown.
  EXPECT_EQ(renderer.Render(con.Frame()), "\x1b[5;10Hab");

  con.SetTextColour(kYellow);
  con.GotoXY(10, 5);
  con.Write(
      "\xC9\xCD"
      "c");
  SetCursor(con, false);
  // The cursor hidden, two columns back, the new text colour alone, the box characters,
  // then the column set again before ASCII.
  EXPECT_EQ(renderer.Render(con.Frame()), "\x1b[?25l\b\b\x1b[93m\xE2\x95\x94\xE2\x95\x90\x1b[12Gc");

  renderer.Invalidate();
  EXPECT_NE(renderer.Render(con.Frame()).find("\x1b[2J"), std::string::npos);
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
