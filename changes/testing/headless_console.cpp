/*
 * Turns the cells of the test console into strings that a test can compare or print. Text keeps
 * the raw code page bytes, while Shown gives the visible characters in UTF-8; the row and dump
 * functions build on these two.
 */
#include "testing/headless_console.h"

#include "common/cp437.h"

namespace changes {

std::string HeadlessConsole::Text(int column, int row, int length) const {
  std::string text;
  // Reading stops at the right edge: from column 79, a length of 5 yields two bytes.
  for (int i = 0; i < length && column + i <= kScreenColumns; ++i) {
    text += static_cast<char>(Char(column + i, row));
  }
  return text;
}

std::string HeadlessConsole::TrimmedRow(int row) const {
  std::string text = Row(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string HeadlessConsole::Shown(int column, int row, int length) const {
  std::string text;
  for (int i = 0; i < length && column + i <= kScreenColumns; ++i) {
    const Cell cell = con.CellAt(column + i, row);
    if (IsRightHalf(cell)) continue;
    // A character outside the code page takes precedence over the cell's byte.
    common::AppendUtf8(text, cell.other != 0 ? cell.other
                             : cell.ch == 0   ? U' '
                                              : common::Cp437Glyph(cell.ch));
  }
  return text;
}

std::string HeadlessConsole::ShownRow(int row) const {
  std::string text = Shown(1, row, kScreenColumns);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string HeadlessConsole::Dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    out += ShownRow(row);
    out += '\n';
  }
  return out;
}

}  // namespace changes
