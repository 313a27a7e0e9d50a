/*
 * Restores the pairing of wide characters with their right halves in one row, judging each cell by
 * its neighbour.
 */
#include "platform/cells.h"

#include "common/typed_text.h"

namespace changes {

bool IsWideCharacter(const Cell& cell) {
  return cell.other != 0 && cell.other != kRightHalf && common::CharacterWidth(cell.other) == 2;
}

void MendWideCharacters(Cell* row) {
  for (int c = 0; c < kScreenColumns; ++c) {
    Cell& cell = row[c];
    // Column 0 has no left neighbour and the last column no right one, so half a character there
    // is lone.
    const bool lone = IsRightHalf(cell) ? c == 0 || !IsWideCharacter(row[c - 1])
                      : IsWideCharacter(cell)
                          ? c == kScreenColumns - 1 || !IsRightHalf(row[c + 1])
                          : false;
    if (lone) cell = Cell{' ', cell.attr};
  }
}

}  // namespace changes
