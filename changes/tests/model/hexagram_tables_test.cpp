/*
 * Checks the tables that link a hexagram's index, its King Wen number, its six lines and its
 * names. The first test takes each index to its number and back, then rebuilds it from the lines,
 * so the lookups are held against each other. The second compares chosen names exactly, then tests
 * the length and placing of all 64.
 */
#include "model/hexagram_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace changes {
namespace {

TEST(HexagramTables, KingWenNumbersArePermutationAndLinesItsInverse) {
  std::set<int> numbers;
  for (int b = 1; b <= 64; ++b) {
    const int n = KingWenNumberOf(static_cast<HexagramIndex>(b));
    numbers.insert(n);
    EXPECT_EQ(HexagramIndexOf(static_cast<KingWenNumber>(n)), b);
    const HexagramLines lines = KingWenLines(static_cast<KingWenNumber>(n));
    // Line i adds 2 to the power i when its code is 1, on top of a base of 1. Six lines of code 2
    // give index 1, six of code 1 give 64.
    int index = 1;
    for (int i = 0; i < 6; ++i) {
      ASSERT_TRUE(lines[i] == 1 || lines[i] == 2);
      if (lines[i] == 1) index += 1 << i;
    }
    EXPECT_EQ(index, b) << "King Wen " << n;
  }
  // Sixty-four different whole numbers, the least 1 and the greatest 64, leave no number out.
  EXPECT_EQ(numbers.size(), 64u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 64);
  // Outside the table: nothing, never a neighbour's entry.
  EXPECT_EQ(KingWenNumberOf(0), 0);
  EXPECT_EQ(KingWenNumberOf(65), 0);
  EXPECT_EQ(HexagramIndexOf(0), 0);
  EXPECT_EQ(KingWenLines(65), HexagramLines{});
  EXPECT_EQ(HexagramChineseName(0), "");
}

TEST(HexagramTables, NamesKeepTheirLeadingBlanksAndLimits) {
  struct Case {
    int index;
    int kingWen;
    const char* chinese;
    const char* english;
  } const cases[] = {
      {1, 2, "   K'UN", "       Earthly Power"},
      {2, 24, "    FU", "          Return"},
      {13, 62, " HSIAO GUO", " The Passing of the Small"},
      {18, 3, "   CHUN", " Difficulty at the Beginning"},
      {28, 58, "    TUI", "            Joy"},
      {56, 9, "HSIAO C'HU", "      Gentle Restraint"},
      {64, 1, "  CH'IEN", "       Heavenly Power"},
  };
  for (const Case& c : cases) {
    const auto b = static_cast<HexagramIndex>(c.index);
    EXPECT_EQ(KingWenNumberOf(b), c.kingWen);
    EXPECT_EQ(HexagramChineseName(b), c.chinese);
    EXPECT_EQ(HexagramEnglishName(b), c.english);
  }
  for (int b = 1; b <= 64; ++b) {
    const auto chinese = HexagramChineseName(static_cast<HexagramIndex>(b));
    const auto english = HexagramEnglishName(static_cast<HexagramIndex>(b));
    EXPECT_LE(chinese.size(), kChineseNameMax);
    EXPECT_LE(english.size(), kEnglishNameMax);
    EXPECT_NE(chinese.back(), ' ');
    EXPECT_NE(english.back(), ' ');
    // Centred under the 27 columns of the drawn lines, within a column.
    const auto blanks = english.find_first_not_of(' ');
    const auto text = english.size() - blanks;
    // These sizes are unsigned, so the smaller is taken from the larger to keep the difference
    // from wrapping round. "Joy" has 3 letters and wants (27 - 3) / 2 = 12 blanks, so 11 to 13
    // pass.
    EXPECT_LE(blanks > (27 - text) / 2 ? blanks - (27 - text) / 2 : (27 - text) / 2 - blanks, 1u)
        << english;
  }
}

}  // namespace
}  // namespace changes
