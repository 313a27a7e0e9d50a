#include "output/two_up.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string TwoUp(const std::string& left, const std::string& right,
                  horoscope::Encoding encoding = horoscope::Encoding::kCp437) {
  std::istringstream l(left), r(right);
  horoscope::MemoryStream out(encoding);
  horoscope::PRINT2UP(out, l, r, encoding);
  return out.Text();
}

std::string Blanks(size_t n) { return std::string(n, ' '); }
const std::string kEnd = "\n\r";
const std::string kLast = Blanks(80) + kEnd;

TEST(TwoUp, PagesOfUnequalLength) {
  EXPECT_EQ(TwoUp("left 1\nleft 2\nleft 3\n", "right 1\n"),
            "left 1" + Blanks(74) + "right 1" + kEnd + "left 2" + Blanks(74) + kEnd + "left 3" +
                Blanks(74) + kEnd + kLast);
  EXPECT_EQ(TwoUp("L\n", "R1\nR2\n"),
            "L" + Blanks(79) + "R1" + kEnd + Blanks(80) + "R2" + kEnd + kLast);
  EXPECT_EQ(TwoUp("", ""), kLast);
}

TEST(TwoUp, LeftLineOfExactlyEightyIsFollowedByAnEmptyLine) {
  const std::string eighty(80, 'x');
  EXPECT_EQ(TwoUp(eighty + "\nnext\n", ""),
            eighty + kEnd + Blanks(80) + kEnd + "next" + Blanks(76) + kEnd + kLast);
  // A longer line goes on as the next line.
  EXPECT_EQ(TwoUp(eighty + "yz\n", ""), eighty + kEnd + "yz" + Blanks(78) + kEnd + kLast);
}

TEST(TwoUp, RightLineOfEightyThreeIsFollowedByAnEmptyLine) {
  const std::string r83(83, 'r');
  EXPECT_EQ(TwoUp("", r83 + "\nnext\n"),
            Blanks(80) + r83 + kEnd + Blanks(80) + kEnd + Blanks(80) + "next" + kEnd + kLast);
}

TEST(TwoUp, TabsMoveSevenOnTheLeftAndStayOnTheRight) {
  EXPECT_EQ(TwoUp("\tWheel\n", "\tright\n"),
            Blanks(7) + "Wheel" + Blanks(68) + "\tright" + kEnd + kLast);
  // A tab near the end of the left line ends it: the columns beyond 80 are never written.
  EXPECT_EQ(TwoUp(std::string(78, 'a') + "\tb\n", ""),
            std::string(78, 'a') + Blanks(2) + kEnd + "b" + Blanks(79) + kEnd + kLast);
}

TEST(TwoUp, PageWithoutFinalLineFeed) {
  // The last line is printed normally; when both pages end on it no blank line follows.
  EXPECT_EQ(TwoUp("one\ntwo", "uno\ndos"),
            "one" + Blanks(77) + "uno" + kEnd + "two" + Blanks(77) + "dos" + kEnd);
  EXPECT_EQ(TwoUp("one\ntwo\nthree", "uno"), "one" + Blanks(77) + "uno" + kEnd + "two" +
                                                 Blanks(77) + kEnd + "three" + Blanks(75) + kEnd);
  EXPECT_EQ(TwoUp("one", "uno\n"), "one" + Blanks(77) + "uno" + kEnd + kLast);
}

}  // namespace

namespace {

// Pages filed in UTF-8 are laid out by the columns their characters take: the right page starts
// in column 80 after a name two columns a character, and a wide character that would cross
// column 80 starts the next line; combining marks take no column.
TEST(TwoUp, Utf8PagesByTheirWidth) {
  const horoscope::Encoding utf8 = horoscope::Encoding::kUtf8;
  EXPECT_EQ(TwoUp("for 王小明.\n", "for Ölçek.\n", utf8),
            "for 王小明." + Blanks(69) + "for Ölçek." + kEnd + kLast);
  EXPECT_EQ(TwoUp("\tΑλέξανδρος\n", "R\n", utf8),
            Blanks(7) + "Αλέξανδρος" + Blanks(63) + "R" + kEnd + kLast);
  EXPECT_EQ(TwoUp(std::string(79, 'x') + "王\n", "", utf8),
            std::string(79, 'x') + " " + kEnd + "王" + Blanks(78) + kEnd + kLast);
  EXPECT_EQ(TwoUp("O\u0308z\n", "", utf8), "O\u0308z" + Blanks(78) + kEnd + kLast);
  // A page in UTF-8 through the same code page 437 rule would count the bytes.
  EXPECT_NE(TwoUp("for 王小明.\n", "", utf8), TwoUp("for 王小明.\n", ""));
}

}  // namespace
