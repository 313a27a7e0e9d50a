/*
 * Converts text between code page 437 and UTF-8 both ways, checking round trips, known characters
 * and unconvertible input.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

using horoscope::Cp437ToUtf8;
using horoscope::Utf8ToCp437;

TEST(Cp437, EveryUpperByteRoundTripsThroughUtf8) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << "byte " << b;
  }
}

TEST(Cp437, KnownCharacters) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\x81"), "╔═╗ü");
  EXPECT_EQ(Utf8ToCp437("Chün-Tzu ░▒▓█"), "Ch\x81n-Tzu \xB0\xB1\xB2\xDB");
  EXPECT_EQ(Cp437ToUtf8("a\tb\r\n\f"), "a\tb\r\n\f");  // controls stay controls in text
  // Looked up as a glyph, a control code yields a picture.
  EXPECT_EQ(horoscope::Cp437Glyph(0x01), U'\u263A');
  EXPECT_EQ(horoscope::Cp437Glyph(0x00), U' ');
}

TEST(Cp437, MissingOrBrokenCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp437("€"), "?");
  // The literal is split because the hex escape would take b as another digit.
  EXPECT_EQ(Utf8ToCp437("a\xFF" "b"), "a?b");
  // Two bytes of a three-byte sequence give one mark, not two.
  EXPECT_EQ(Utf8ToCp437("\xE2\x95"), "?");  // cut short
  EXPECT_EQ(Utf8ToCp437("😀x"), "?x");
}

}  // namespace
