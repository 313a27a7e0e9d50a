// The glossary look-up over a reading: a framed window in the upper or lower half of the
// screen in which words are looked up in GLOSS.DAT; the screen under it is restored after.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reference/glossary_tables.h"

namespace changes {

// Asks for the upper or lower window, frames it, runs the look-up inside it and returns with
// the full screen as the active window again.
void OpenGlossaryWindow();
// The dialogue inside the window; restores the saved screen rectangle before it returns.
void GlossaryLookUp();

// The key of a typed entry: the entry and six blanks, cut to seven characters, a-z upper-cased.
std::string GlossaryKeyOf(std::string_view entry);
// Record number 1 to 91 of a seven-character key, 0 when it is not in the table.
std::uint8_t FindGlossaryKey(std::string_view key);

}  // namespace changes
