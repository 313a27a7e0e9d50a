// Wide characters in the cells of a row: a character two columns wide on a terminal stands in
// two cells, itself and kRightHalf after it. A frame keeps them whole (the console sees to it),
// and the renderer draws only such frames.
#pragma once

#include "platform/console_backend.h"

namespace changes {

// The first cell of a wide character: one beyond the code page two columns wide.
bool IsWideCharacter(const Cell& cell);

// The cells of a row of kScreenColumns made whole again after a part of it was replaced: a wide
// character without its second half, or a second half without its character, becomes a blank
// in its attribute.
void MendWideCharacters(Cell* row);

}  // namespace changes
