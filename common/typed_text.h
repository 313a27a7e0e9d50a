// Text as it was typed, in UTF-8: its normal form, its length in characters and its width on a
// terminal, and how the screen shows it. The widths and the normal form come from utf8proc,
// so that they follow the Unicode tables of the system rather than a copy of our own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// The columns one character takes on a terminal: 2 for East Asian wide and full-width
// characters, 0 for combining marks and other characters of no width, 1 for the rest. A
// control character counts 1, since the screen shows it as its PC picture.
int CharacterWidth(char32_t c);

// The columns UTF-8 text takes on a terminal; a byte that is not UTF-8 counts 1 (it is shown
// as '?').
std::size_t TextWidth(std::string_view utf8);

// How many characters UTF-8 text holds; a byte that is not UTF-8 counts as one.
std::size_t CharacterCount(std::string_view utf8);

// The first `limit` characters of UTF-8 text (a byte that is not UTF-8 counts as one).
std::string_view FirstCharacters(std::string_view utf8, std::size_t limit);

// Typed text made fit to keep: bytes that are not UTF-8 become '?', and the text is put in
// Unicode normalisation form C, so that a letter typed as a base and a combining accent is
// the one character a precomposed key gives ("O" and U+0308 become "Ö").
std::string NormaliseTyped(std::string_view utf8);

// UTF-8 text as the screen shows it: every character as itself, the C0 controls and Delete as
// their PC pictures (line feed and tab excepted, as in Cp437ToScreenUtf8), the C1 controls and
// bytes that are not UTF-8 as '?'. So nothing typed can act on the terminal it is shown on.
std::string Utf8ToScreenUtf8(std::string_view utf8);

}  // namespace common
