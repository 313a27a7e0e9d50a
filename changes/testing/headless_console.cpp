/*
 * Reads the console's cells back as text for test checks; the bytes stay CP437 until Dump converts
 * them row by row.
 */
#include "testing/headless_console.h"

#include "common/cp437.h"

namespace changes {

std::string HeadlessConsole::Text(int column, int row, int length) const {
  std::string text;
  // Stops at the right edge: from column 78 a length of 5 gives 3 bytes.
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

std::string HeadlessConsole::Dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    out += common::Cp437ToUtf8(TrimmedRow(row));
    out += '\n';
  }
  return out;
}

}  // namespace changes
