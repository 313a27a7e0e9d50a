// Code page 437, the character set of every text inside both programs, and its Unicode
// mapping for the terminal side (UTF-8). One UTF-8 decoder serves typed input (lenient: what
// the code page lacks becomes '?') and the text sources (strict: the first character that
// cannot be held is reported).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace common {

// The Unicode character a CP437 byte shows on a PC screen. Bytes 0x01-0x1F and 0x7F have
// pictures there (smiley, arrows, house); byte 0 shows as a blank.
char32_t Cp437Glyph(unsigned char byte);

// CP437 text to UTF-8: bytes below 0x80 (controls included) pass unchanged, the upper half is
// translated.
std::string Cp437ToUtf8(std::string_view cp437);

// CP437 text to UTF-8 as a PC screen shows it: every byte is its glyph (the controls and byte
// 0x7F their pictures, byte 0 a blank), except line feed and tab, which keep their meaning. So
// no byte of the text can act on the terminal it is written to.
std::string Cp437ToScreenUtf8(std::string_view cp437);

// The CP437 byte for a Unicode character, if the code page has it (ASCII maps to itself).
std::optional<unsigned char> UnicodeToCp437(char32_t c);

// Appends the UTF-8 encoding of one character.
void AppendUtf8(std::string& out, char32_t c);

// How many bytes the UTF-8 sequence a lead byte starts has: 1 for ASCII, 2 to 4, or 0 for a
// byte that cannot start a character (a continuation byte, 0xC0, 0xC1, 0xF5 and above).
std::size_t Utf8SequenceLength(unsigned char lead);

// Stands for a byte sequence that is not UTF-8.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// Decodes the character at the start of `text` (which must not be empty) into `c` and returns
// how many bytes it took. A sequence that is broken off, over-long or outside Unicode gives
// kNotUtf8 and takes the bytes up to the first one that cannot belong to it (at least one).
std::size_t DecodeUtf8(std::string_view text, char32_t& c);

// UTF-8 to CP437 for typed text: ASCII passes unchanged; a character the code page lacks, or
// bytes that are not UTF-8, become '?'.
std::string Utf8ToCp437(std::string_view utf8);

// Why text could not be converted strictly, and where.
struct Cp437Fault {
  std::size_t offset = 0;         // byte offset in the UTF-8 text
  char32_t character = kNotUtf8;  // the character the code page lacks, or kNotUtf8
};

// UTF-8 to CP437 for the text sources: fails at the first character the code page does not
// have or the first bytes that are not UTF-8.
Result<std::string, Cp437Fault> Utf8ToCp437Strict(std::string_view utf8);

}  // namespace common
