// Code page 437, the character set of every text inside the program, and its Unicode mapping
// for the terminal (UTF-8) side.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace changes {

// The Unicode character a CP437 byte shows on a PC screen. Bytes 0x01-0x1F and 0x7F have
// pictures there (smiley, arrows, house); byte 0 shows as a blank.
char32_t Cp437Glyph(unsigned char byte);

// CP437 text to UTF-8: bytes below 0x80 (controls included) pass unchanged, the upper half is
// translated.
std::string Cp437ToUtf8(std::string_view cp437);

// The CP437 byte for a Unicode character outside ASCII, if the code page has it.
std::optional<unsigned char> UnicodeToCp437(char32_t c);

// UTF-8 text to CP437: ASCII passes unchanged; a character the code page lacks, or a byte
// that is not valid UTF-8, becomes '?'.
std::string Utf8ToCp437(std::string_view utf8);

// Appends the UTF-8 encoding of one character.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace changes
