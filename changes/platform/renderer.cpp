#include "platform/renderer.h"

#include <array>
#include <cstring>
#include <optional>

#include "platform/terminal_bytes.h"

namespace changes {

using namespace terminal_bytes;

std::string SgrForAttr(std::uint8_t attr) {
  char buffer[16];
  Sink out(buffer);
  out += "\x1b[0;";
  if (attr & 0x80) out += "5;";
  AppendNumber(out, FgParam(attr));
  out += ';';
  AppendNumber(out, BgParam(attr));
  out += 'm';
  return std::string(buffer, static_cast<std::size_t>(out.at() - buffer));
}

std::string Renderer::Render(const ScreenFrame& frame) {
  const bool full = !valid_;
  // The first changed column of each row, 0 where none changed; and the rows whose cells differ
  // at all from what was shown. (A row's cells are compared as one block of bytes first:
  // comparing them one by one takes longer.)
  std::array<int, kScreenRows + 1> firstChange{};
  std::array<bool, kScreenRows + 1> rowDiffers{};
  bool anyChange = false;
  bool awayFromCursor = false;  // cells to draw on a row other than the cursor's
  for (int row = 1; row <= kScreenRows; ++row) {
    const Cell* want = &frame.At(1, row);
    const Cell* have = &shown_.At(1, row);
    if (full) {
      firstChange[row] = 1;
      rowDiffers[row] = true;
    } else if (std::memcmp(want, have, sizeof(Cell) * kScreenColumns) != 0) {
      rowDiffers[row] = true;
      for (int c = 0; c < kScreenColumns && firstChange[row] == 0; ++c) {
        if (!SameLook(want[c], have[c])) firstChange[row] = c + 1;
      }
    }
    anyChange = anyChange || firstChange[row] != 0;
    if (firstChange[row] != 0 && row != frame.cursorRow) awayFromCursor = true;
  }
  // What the terminal is in after this frame: only the rows that differ are copied.
  auto keep = [&] {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (rowDiffers[row]) {
        std::memcpy(&shown_.At(1, row), &frame.At(1, row), sizeof(Cell) * kScreenColumns);
      }
    }
    shown_.cursorColumn = frame.cursorColumn;
    shown_.cursorRow = frame.cursorRow;
    shown_.cursorVisible = frame.cursorVisible;
  };
  if (!anyChange && frame.cursorColumn == shown_.cursorColumn &&
      frame.cursorRow == shown_.cursorRow && frame.cursorVisible == shown_.cursorVisible) {
    keep();  // (cells that look the same, as byte 0 and a blank do)
    return {};
  }

  std::string out;
  out.reserve(full ? 2048 : 128);
  if (full) {
    // Margins and colours reset, the screen cleared in the terminal's own colours (beyond
    // the 80 x 25 cells of a larger terminal nothing else is drawn).
    out += "\x1b[?25l\x1b[m\x1b[r\x1b[H\x1b[2J";
    cursorShown_ = false;
    pen_ = kPenReset;
    cursorRow_ = 1;
    cursorColumn_ = 1;
  } else if (cursorShown_ && (!frame.cursorVisible || awayFromCursor)) {
    // Hidden while cells are drawn elsewhere than on its own row, so it does not flit about.
    out += "\x1b[?25l";
    cursorShown_ = false;
  }
  // Each frame ends with the cursor put where the frame has it: its column is exact.
  Cursor cursor{cursorRow_, cursorColumn_, true};
  int lastRow = kScreenRows;
  while (lastRow > 0 && firstChange[lastRow] == 0) --lastRow;
  for (int row = 1; row <= lastRow; ++row) {
    if (firstChange[row] == 0) continue;
    std::optional<Cursor> then;
    if (row == lastRow) then = Cursor{frame.cursorRow, frame.cursorColumn, true};
    planner_.Draw(&frame.At(1, row), full ? nullptr : &shown_.At(1, row), row, then, cursor, pen_,
                  out);
  }
  Sink move(Room(out, Move(cursor, frame.cursorRow, frame.cursorColumn, nullptr)));
  Move(cursor, frame.cursorRow, frame.cursorColumn, &move);
  cursorRow_ = frame.cursorRow;
  cursorColumn_ = frame.cursorColumn;
  if (frame.cursorVisible && !cursorShown_) {
    out += "\x1b[?25h";
    cursorShown_ = true;
  }
  keep();
  valid_ = true;
  return out;
}

}  // namespace changes
