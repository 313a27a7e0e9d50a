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

namespace common {
namespace {

TEST(TypedText, CaseByUnicodesMappingOfOneCharacterToOne) {
  const struct {
    const char* text;
    const char* upper;
    const char* lower;
  } cases[] = {
      {"z\u00FCrich plan", "Z\u00DCRICH PLAN", "z\u00FCrich plan"},
      {"\u0391\u03B8\u03AE\u03BD\u03B1", "\u0391\u0398\u0389\u039D\u0391", "\u03B1\u03B8\u03AE\u03BD\u03B1"},
      {"\u041C\u043E\u0441\u043A\u0432\u0430", "\u041C\u041E\u0421\u041A\u0412\u0410",
       "\u043C\u043E\u0441\u043A\u0432\u0430"},
      {"stra\u00DFe", "STRA\u1E9EE", "stra\u00DFe"},  // one character stays one
      {"\u6211\u7684 1a", "\u6211\u7684 1A", "\u6211\u7684 1a"},
      {"ok\xC3", "OK\xC3", "ok\xC3"},  // a broken byte stays as it is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
    EXPECT_EQ(LowerCase(c.text), c.lower) << c.text;
  }
}

TEST(TypedText, CaseFoldingMatchesSpellingsThatDifferInCaseOrComposition) {
  EXPECT_EQ(CaseFolded("Z\u00DCRICH"), CaseFolded("z\u00FCrich"));
  EXPECT_EQ(CaseFolded("Zu\u0308rich"), CaseFolded("Z\u00FCRICH"));  // decomposed
  EXPECT_EQ(CaseFolded("\u03A3\u039F\u03A6\u0399\u0391"), CaseFolded("\u03C3\u03BF\u03C6\u03B9\u03B1"));
  EXPECT_EQ(CaseFolded("STRASSE"), CaseFolded("stra\u00DFe"));
  EXPECT_NE(CaseFolded("zurich"), CaseFolded("z\u00FCrich"));
  // Text that is not UTF-8 matches only itself: two broken names are not one.
  EXPECT_NE(CaseFolded("caf\xE9"), CaseFolded("caf\xE8"));
  EXPECT_EQ(CaseFolded("caf\xE9"), "caf\xE9");
}

TEST(TypedText, StartAndEndCutToAWidthKeepCharactersWhole) {
  const std::string mixed = "ab\u6C34\u706Bc\u0301d";  // 2 + 4 + 1 + 1 columns
  const struct {
    std::size_t columns;
    const char* first;
    const char* last;
  } cases[] = {
      {0, "", ""},
      {1, "a", "d"},
      {2, "ab", "c\u0301d"},  // the mark goes with its letter
      {3, "ab", "c\u0301d"},
      {4, "ab\u6C34", "\u706Bc\u0301d"},
      {5, "ab\u6C34", "\u706Bc\u0301d"},
      {7, "ab\u6C34\u706Bc\u0301", "b\u6C34\u706Bc\u0301d"},
      {8, "ab\u6C34\u706Bc\u0301d", "ab\u6C34\u706Bc\u0301d"},
      {80, "ab\u6C34\u706Bc\u0301d", "ab\u6C34\u706Bc\u0301d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstColumns(mixed, c.columns), c.first) << c.columns;
    EXPECT_EQ(LastColumns(mixed, c.columns), c.last) << c.columns;
  }
}

TEST(TypedText, BlanksAroundAreDroppedAndBlanksInsideKept) {
  EXPECT_EQ(WithoutBlanksAround("  Tao  "), "Tao");
  EXPECT_EQ(WithoutBlanksAround(" my  plan "), "my  plan");
  EXPECT_EQ(WithoutBlanksAround("   "), "");
  EXPECT_EQ(WithoutBlanksAround(""), "");
  EXPECT_EQ(WithoutBlanksAround("\u3000x\u3000"), "\u3000x\u3000");  // only ASCII blanks
}

}  // namespace
}  // namespace common
