#include "common/typed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

// Names in three scripts, as typed: their characters and the columns they take on a terminal.
struct Name {
  const char* text;
  std::size_t characters;
  std::size_t columns;
};
constexpr Name kNames[] = {
    {"王小明", 3, 6},        // Chinese: each character two columns wide
    {"Ölçek", 5, 5},         // Turkish, precomposed letters
    {"Αλέξανδρος", 10, 10},  // Greek, with a tonos
    {"Ann", 3, 3},           // ASCII
    {"ｶﾀｶﾅ", 4, 4},          // half-width katakana: one column each
    {"ＡＢ", 2, 4},          // full-width Latin letters: two each
    {"O\u0308z", 3, 2},      // a combining diaeresis takes no column
    {"a\033b", 3, 3},        // a control is shown as its picture, one column
    {"x\377y", 3, 3},        // a byte that is not UTF-8 is one '?'
};

TEST(TypedText, CharactersAndColumnsOfNamesInManyScripts) {
  for (const Name& name : kNames) {
    EXPECT_EQ(CharacterCount(name.text), name.characters) << name.text;
    EXPECT_EQ(TextWidth(name.text), name.columns) << name.text;
  }
  EXPECT_EQ(CharacterWidth(U'王'), 2);
  EXPECT_EQ(CharacterWidth(U'\u0301'), 0);
  EXPECT_EQ(CharacterWidth(U'\u0085'), 1);  // C1 controls are shown as '?'
}

TEST(TypedText, FirstCharactersNeverSplitsACharacter) {
  EXPECT_EQ(FirstCharacters("王小明", 2), "王小");
  EXPECT_EQ(FirstCharacters("王小明", 3), "王小明");
  EXPECT_EQ(FirstCharacters("王小明", 9), "王小明");
  EXPECT_EQ(FirstCharacters("Ölçek", 0), "");
  EXPECT_EQ(FirstCharacters("\xff\376abc", 3), "\xff\376a");
}

TEST(TypedText, NormalFormComposesAndReplacesBrokenBytes) {
  EXPECT_EQ(NormaliseTyped("O\u0308l\u00e7ek"), "\u00d6l\u00e7ek");
  EXPECT_EQ(NormaliseTyped("\u0391\u03bb\u03b5\u0301\u03be"), "\u0391\u03bb\u03ad\u03be");
  EXPECT_EQ(NormaliseTyped("王小明"), "王小明");
  EXPECT_EQ(NormaliseTyped("\u212b"), "\u00c5");  // the angstrom sign is the letter
  EXPECT_EQ(NormaliseTyped("a\303b\xff"), "a?b?");
  EXPECT_EQ(NormaliseTyped(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(NormaliseTyped(""), "");
}

// As Cp437ToScreenUtf8 does for the code page: nothing typed can act on the terminal.
TEST(TypedText, ScreenShowsTypedTextAsTypedAndControlsAsPictures) {
  EXPECT_EQ(Utf8ToScreenUtf8("王小明 Ölçek\tΑλέξανδρος\n"), "王小明 Ölçek\tΑλέξανδρος\n");
  EXPECT_EQ(Utf8ToScreenUtf8("An\x1b]2;PWNED\x07n"), "An←]2;PWNED•n");
  EXPECT_EQ(Utf8ToScreenUtf8("\r\f\x7f"), "♪♀⌂");
  EXPECT_EQ(Utf8ToScreenUtf8("a\u009b2J\xff"), "a?2J?");  // C1 CSI, a broken byte
}

}  // namespace
}  // namespace common
