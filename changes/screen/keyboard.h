// Keyboard entry: the key poll, typed-ahead flush, number and yes/no entry, and echoed line
// input. Keys are typed characters (Unicode): Enter 13, Backspace 8, Esc 27; a special key is
// Esc followed by its PC scan code.
#pragma once

#include <cstdint>
#include <string>

#include "screen/console.h"

namespace changes {

inline constexpr Key kKeyEnter = 13;
inline constexpr Key kKeyBackspace = 8;
inline constexpr Key kKeyEsc = 27;

struct KeyPress {
  Key key = 0;            // 0 when no key was available
  bool extended = false;  // key is the scan code of a special key
};

// Never waits. A special key gives its scan code with extended set; a lone Esc is Esc.
KeyPress PollKey(Console& con);
// Waits for a key, then polls it: what every prompt uses instead of polling busily.
KeyPress WaitAndPollKey(Console& con);
// Waits for a key that is not a special one: cursor, function and Alt keys are passed over
// (the scan codes of Alt+B, Alt+N and Alt+M are the bytes of the digits 0, 1 and 2).
Key WaitForPlainKey(Console& con);
// Drops every key already typed.
void FlushKeys(Console& con);

// One- or two-digit entry at (column, row), 1 to max; anything else starts it over.
int ChooseNumber(Console& con, int column, int row, int max);
// Y or N at (column, row), echoed as typed and confirmed with Enter; returns 'Y' or 'N'.
char AskYesNo(Console& con, int column, int row);
// An echoed line of at most n columns at the cursor, in UTF-8, ended by Enter (the cursor then
// goes to the start of the next row, or of the same one on the window's last row); Backspace
// removes the last character. A line never scrolls the window: on its last row a key that would
// take the cursor past the last cell is neither echoed nor kept. Characters are
// shown as Console::WriteText shows them: a wide one takes two columns. A combining mark typed
// after a letter becomes the one character they make where Unicode has it; otherwise it is kept
// beside it, in no column, as are other characters of no width (at most n of them in a line).
// A key that would go beyond the n columns is neither echoed nor kept; control keys (C0, Delete,
// C1, the line and paragraph separators) are ignored.
std::string ReadLineInput(Console& con, int n);
// The first character of a line read as ReadLineInput does; 13 for an empty line.
char32_t ReadFirstChar(Console& con);

}  // namespace changes
