// The renderer fed arbitrary series of frames (cells, colours, blink, cursor moves and
// visibility, forced redraws): after every frame, a terminal emulator (libvterm) that has been
// sent its bytes shows exactly the frame, cell by cell, and the cursor where the frame has it.
#include <vterm.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "common/cp437.h"
#include "fuzz_support.h"
#include "platform/cells.h"
#include "platform/console_backend.h"
#include "platform/renderer.h"

using namespace changes;

namespace {

// The ANSI palette index a PC colour is sent as (PC: blue 1, red 4; ANSI: red 1, blue 4).
int AnsiIndex(int pc) {
  static constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return pc < 8 ? kBase[pc] : 8 + kBase[pc - 8];
}

class Emulator {
 public:
  Emulator() : vt_(vterm_new(kScreenRows, kScreenColumns)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    static VTermScreenCallbacks callbacks{};
    callbacks.settermprop = &Emulator::SetProp;
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  void Check(const ScreenFrame& frame) const {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
        const Cell want = frame.At(column, row);
        const char32_t shown = cell.chars[0] == 0 ? U' ' : cell.chars[0];
        // libvterm marks the second half of a wide character with (uint32_t) -1, and keeps no
        // colours for it: the character is drawn in those of its first half.
        const char32_t wanted = IsRightHalf(want)  ? char32_t(0xFFFFFFFF)
                                : want.other != 0 ? want.other
                                : want.ch == 0    ? U' '
                                                  : common::Cp437Glyph(want.ch);
        fuzz::Require(shown == wanted, "the emulator shows the cell's character");
        fuzz::Require(cell.width == (IsWideCharacter(want) ? 2 : 1),
                      "a wide character two columns wide, every other cell one");
        if (IsRightHalf(want)) continue;
        fuzz::Require(
            VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == AnsiIndex(want.attr & 0x0F),
            "the cell's text colour");
        fuzz::Require(VTERM_COLOR_IS_INDEXED(&cell.bg) &&
                          cell.bg.indexed.idx == AnsiIndex((want.attr >> 4) & 7),
                      "the cell's background colour");
        fuzz::Require((cell.attrs.blink != 0) == ((want.attr & 0x80) != 0), "the cell's blink");
      }
    }
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
    fuzz::Require(cursor.row == frame.cursorRow - 1 && cursor.col == frame.cursorColumn - 1,
                  "the cursor where the frame has it");
    fuzz::Require(cursorVisible_ == frame.cursorVisible, "the cursor shown or hidden");
  }

 private:
  static int SetProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      static_cast<Emulator*>(user)->cursorVisible_ = value->boolean;
    }
    return 1;
  }

  VTerm* vt_;
  VTermScreen* screen_;
  bool cursorVisible_ = true;
};

}  // namespace

// Characters beyond the code page that libvterm and utf8proc agree on the width of: Greek,
// Latin, Cyrillic and Thai letters, CJK ideographs, kana, Hangul and full-width forms.
constexpr char32_t kOthers[] = {U'\u03A8', U'\u00E3', U'\u0416', U'\u0E01', U'\u6211',
                                U'\u3042', U'\uAC00', U'\uFF1F', U'\u0160', U'\u6C34'};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Five bytes an edit: position (two bytes), character, attribute, what else to do. With bit
  // 0x20 of the last, the character is one beyond the code page (a wide one two cells), and the
  // row is then made whole as the console keeps it.
  ScreenFrame frame;
  Renderer renderer;
  Emulator emulator;
  // Rendering and comparing are slow: at most 24 frames, the first few of them compared, and
  // the last one.
  int renders = 0;
  for (size_t at = 0; at + 5 <= size; at += 5) {
    const int position = (data[at] | data[at + 1] << 8) % (kScreenColumns * kScreenRows);
    const int column = 1 + position % kScreenColumns, row = 1 + position / kScreenColumns;
    const uint8_t what = data[at + 4];
    const bool other = (what & 0x20) != 0;
    const Cell cell = other ? OtherCell(kOthers[data[at + 2] % std::size(kOthers)], data[at + 3])
                            : Cell{data[at + 2], data[at + 3]};
    const int step = IsWideCharacter(cell) ? 2 : 1;
    auto put = [&](int c) {
      frame.At(c, row) = cell;
      if (step == 2 && c < kScreenColumns) frame.At(c + 1, row) = OtherCell(kRightHalf, cell.attr);
    };
    if (what & 0x10) {
      for (int c = 1; c <= kScreenColumns; c += step) put(c);  // a whole row
    } else {
      put(column);
    }
    MendWideCharacters(&frame.At(1, row));
    if (what & 0x02) frame.cursorVisible = !frame.cursorVisible;
    if (what & 0x04) {
      frame.cursorColumn = column;
      frame.cursorRow = row;
    }
    if (what & 0x08) renderer.Invalidate();
    if ((what & 0x01) && renders < 24) {
      emulator.Feed(renderer.Render(frame));
      if (++renders <= 4) emulator.Check(frame);
    }
  }
  emulator.Feed(renderer.Render(frame));
  emulator.Check(frame);
  fuzz::Require(renderer.Render(frame).empty(), "nothing sent for an unchanged frame");
  return 0;
}
