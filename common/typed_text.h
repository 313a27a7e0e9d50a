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

// The longest start, and the longest end, of UTF-8 text that take at most `columns` on a
// terminal, whole characters only (a character of no width goes with the one before it).
std::string_view FirstColumns(std::string_view utf8, std::size_t columns);
std::string_view LastColumns(std::string_view utf8, std::size_t columns);

// Typed text made fit to keep: bytes that are not UTF-8 become '?', and the text is put in
// Unicode normalisation form C, so that a letter typed as a base and a combining accent is
// the one character a precomposed key gives ("O" and U+0308 become "Ö").
std::string NormaliseTyped(std::string_view utf8);

// Typed text without the blanks around it (the blanks inside kept): a name or a word as meant.
std::string_view WithoutBlanksAround(std::string_view text);

// UTF-8 text with every letter in upper case, or in lower case, by Unicode's mapping of one
// character to one (utf8proc's), so that the text keeps its number of characters (the sharp s
// becomes the capital sharp s); bytes that are not UTF-8 stay as they are.
std::string UpperCase(std::string_view utf8);
std::string LowerCase(std::string_view utf8);

// UTF-8 text in the form in which two spellings that differ only in case, or in how a letter
// with an accent is composed, are the same: Unicode's case folding in normalisation form C.
// Text that is not UTF-8 stays as it is. For matching only, never shown.
std::string CaseFolded(std::string_view utf8);

// UTF-8 text as the screen shows it: every character as itself, the C0 controls and Delete as
// their PC pictures (line feed and tab excepted, as in Cp437ToScreenUtf8), the C1 controls and
// bytes that are not UTF-8 as '?'. So nothing typed can act on the terminal it is shown on.
std::string Utf8ToScreenUtf8(std::string_view utf8);

}  // namespace common
