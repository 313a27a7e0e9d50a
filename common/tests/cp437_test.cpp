#include "common/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

TEST(Cp437, EveryByteHasOneGlyphAndTheUpperHalfRoundTrips) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << "byte " << b;
    EXPECT_EQ(Utf8ToCp437Strict(Cp437ToUtf8(one)).value(), one) << "byte " << b;
  }
  EXPECT_EQ(Cp437Glyph(0x01), U'\u263A');
  EXPECT_EQ(Cp437Glyph(0x00), U' ');
  EXPECT_EQ(Cp437Glyph(0x1B), U'\u2190');
  EXPECT_EQ(Cp437Glyph(0x7F), U'\u2302');
  EXPECT_EQ(Cp437Glyph('A'), U'A');
}

TEST(Cp437, KnownCharacters) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\x81"), "╔═╗ü");
  EXPECT_EQ(Utf8ToCp437("Chün-Tzu ░▒▓█"), "Ch\x81n-Tzu \xB0\xB1\xB2\xDB");
  EXPECT_EQ(Cp437ToUtf8("a\tb\r\n\f"), "a\tb\r\n\f");  // controls stay controls in text
  EXPECT_EQ(Utf8ToCp437("β"), "\xE1");                 // beta is drawn as the sharp s
}

// On the screen only line feed and tab keep their meaning; every other control is its picture.
TEST(Cp437, ScreenTextShowsEveryControlAsItsGlyph) {
  EXPECT_EQ(Cp437ToScreenUtf8("a\tb\n"), "a\tb\n");
  EXPECT_EQ(Cp437ToScreenUtf8("An\x1b]2;PWNED\x07n"), "An←]2;PWNED•n");
  EXPECT_EQ(Cp437ToScreenUtf8(std::string("\r\f\x1c\0\x7f\xC9", 6)), "♪♀∟ ⌂╔");
  for (int b = 0; b <= 0xFF; ++b) {
    if (b == '\n' || b == '\t') continue;
    std::string glyph;
    AppendUtf8(glyph, Cp437Glyph(static_cast<unsigned char>(b)));
    EXPECT_EQ(Cp437ToScreenUtf8(std::string(1, static_cast<char>(b))), glyph) << "byte " << b;
  }
}

// What the lenient decoder makes of each kind of fault, and where the strict one stops.
TEST(Cp437, FaultsAreQuestionMarksOrReportedWhereTheyStand) {
  const struct {
    std::string utf8;
    std::string lenient;
    std::size_t offset;
    char32_t character;
  } cases[] = {
      {"€", "?", 0, U'€'},  // not in the code page
      {"a\xFF"
       "b",
       "a?b", 1, kNotUtf8},                     // no lead byte
      {"ab\xE2\x95", "ab?", 2, kNotUtf8},       // cut short
      {"\xE2\x95x", "?x", 0, kNotUtf8},         // broken off by another character
      {"😀x", "?x", 0, U'😀'},                    // outside the Basic Multilingual Plane
      {"\xC0\x80", "??", 0, kNotUtf8},          // an over-long NUL
      {"\xE0\x80\xAF", "?", 0, kNotUtf8},       // an over-long slash
      {"é\xED\xA0\x80", "\x82?", 2, kNotUtf8},  // a surrogate
      {"\x80", "?", 0, kNotUtf8},               // a lone continuation byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.lenient);
    const Result<std::string, Cp437Fault> strict = Utf8ToCp437Strict(c.utf8);
    ASSERT_FALSE(strict.ok());
    EXPECT_EQ(strict.error().offset, c.offset);
    EXPECT_EQ(strict.error().character, c.character);
  }
}

TEST(Cp437, SequenceLengthsAndDecoding) {
  EXPECT_EQ(Utf8SequenceLength('a'), 1u);
  EXPECT_EQ(Utf8SequenceLength(0xC3), 2u);
  EXPECT_EQ(Utf8SequenceLength(0xE2), 3u);
  EXPECT_EQ(Utf8SequenceLength(0xF0), 4u);
  for (unsigned char bad : {0x80, 0xBF, 0xC0, 0xC1, 0xF5, 0xFF}) {
    EXPECT_EQ(Utf8SequenceLength(bad), 0u) << int{bad};
  }
  char32_t c = 0;
  EXPECT_EQ(DecodeUtf8("\xE2\x95\x94rest", c), 3u);
  EXPECT_EQ(c, U'╔');
  EXPECT_EQ(DecodeUtf8("\xF4\x90\x80\x80", c), 4u);  // beyond U+10FFFF
  EXPECT_EQ(c, kNotUtf8);
}

}  // namespace
}  // namespace common
