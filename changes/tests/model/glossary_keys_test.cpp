// The glossary's key table and the key of a typed entry.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "model/glossary_tables.h"

namespace changes {
namespace {

TEST(GlossaryKeys, EveryKeyIsFoundAtItsRecordAndOthersAreNot) {
  for (int n = 1; n <= kGlossaryKeyCount; ++n) {
    EXPECT_EQ(FindGlossaryKey(GlossaryKeys[n - 1]), n) << GlossaryKeys[n - 1];
  }
  EXPECT_EQ(FindGlossaryKey("ACTION "), 1);
  EXPECT_EQ(FindGlossaryKey("TAVREL "), 80);
  EXPECT_EQ(FindGlossaryKey("YIN    "), 91);
  EXPECT_EQ(FindGlossaryKey("AAAAAAA"), 0);  // below the first key
  EXPECT_EQ(FindGlossaryKey("ZZZZZZZ"), 0);  // above the last
  EXPECT_EQ(FindGlossaryKey("       "), 0);
  EXPECT_EQ(GlossaryKeyOf("x"), "X      ");
  EXPECT_EQ(GlossaryKeyOf("Crossing the great river"), "CROSSIN");
  EXPECT_EQ(GlossaryKeyOf(" best"), " BEST  ");
  // Letters with diacritics go to their base letters; other characters stay.
  EXPECT_EQ(GlossaryKeyOf("\x81"
                          "ber"),
            "UBER   ");
  EXPECT_EQ(GlossaryKeyOf("Ch\x81n-Tzu"), "CHUN-TZ");
  EXPECT_EQ(GlossaryKeyOf("\x80\x88\x8E\x94\x98\x9A\xA4"), "CEAOYUN");
  EXPECT_EQ(GlossaryKeyOf("\x91\x9B\xA6\xE1"), "\x91\x9B\xA6\xE1   ");  // ae, cent, a, beta
}

TEST(GlossaryKeys, EveryLetterIsUpperCased) {
  EXPECT_EQ(GlossaryKeyOf("abcdefg"), "ABCDEFG");
  EXPECT_EQ(GlossaryKeyOf("hijklmn"), "HIJKLMN");
  EXPECT_EQ(GlossaryKeyOf("opqrstu"), "OPQRSTU");
  EXPECT_EQ(GlossaryKeyOf("vwxyz"), "VWXYZ  ");
  EXPECT_EQ(GlossaryKeyOf("chun-tzu"), "CHUN-TZ");
  EXPECT_EQ(GlossaryKeyOf("@[`{"), "@[`{   ");  // the neighbours of the letters stay
}

// The words of the list as it shows them: the text between commas, without the leading blanks
// and the closing full stop.
std::vector<std::string> ListedWords() {
  std::vector<std::string> words;
  for (std::string_view line : GlossaryWordList) {
    std::string word;
    for (char c : line.substr(6)) {
      if (c == ',' || c == '.') {
        words.push_back(word);
        word.clear();
      } else if (c != ' ' || !word.empty()) {
        word += c;
      }
    }
    EXPECT_EQ(word, "") << "a line ends with its word's comma or full stop: " << line;
  }
  return words;
}

TEST(GlossaryKeys, EveryWordTheListOffersFindsARecordAsShownAndInLowerCase) {
  const std::vector<std::string> words = ListedWords();
  EXPECT_EQ(words.size(), 92u);
  for (const std::string& word : words) {
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(FindGlossaryWord(GlossaryKeyOf(word)), 0) << word;
    EXPECT_NE(FindGlossaryWord(GlossaryKeyOf(lower)), 0) << lower;
  }
}

TEST(GlossaryKeys, ListedWordsWithoutAKeyOfTheirOwnFindTheRecordThatExplainsThem) {
  const struct {
    const char* typed;
    const char* filed;
  } cases[] = {
      {"HUMILITY", "HUMILIA"},
      {"humility", "HUMILIA"},
      {"GRANTS", "KING   "},
      {"Truly great", "TRULY  "},
  };
  for (const auto& c : cases) {
    const std::uint8_t n = FindGlossaryWord(GlossaryKeyOf(c.typed));
    ASSERT_GE(n, 1) << c.typed;
    EXPECT_EQ(GlossaryKeys[n - 1], c.filed) << c.typed;
    EXPECT_EQ(FindGlossaryKey(GlossaryKeyOf(c.typed)), 0) << "not in the key table: " << c.typed;
  }
  // Every key still finds its own record, and words the list does not offer find none.
  for (int n = 1; n <= kGlossaryKeyCount; ++n) EXPECT_EQ(FindGlossaryWord(GlossaryKeys[n - 1]), n);
  for (const char* typed : {"great", "humble", "actions", " best", "grant"}) {
    EXPECT_EQ(FindGlossaryWord(GlossaryKeyOf(typed)), 0) << typed;
  }
}

}  // namespace
}  // namespace changes
