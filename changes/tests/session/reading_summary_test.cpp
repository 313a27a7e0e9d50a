/*
 * Checks the three lines that sum up a reading, first built straight from line codes and hexagram
 * indices, then appended to a session text. The appending tests reach the fixture's reading
 * through the reference r, so what the call changes shows in r. They cover the usual place behind
 * the question, a recalled reading and a text with too little room left.
 */
#include "session/reading_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/session_fixture.h"

namespace changes {
namespace {

struct SummaryCase {
  const char* what;
  // Codes 0 to 3 stand for the line values 6 to 9; 0 and 3 are the changing ones.
  HexagramLines lines;  // bottom first
  HexagramIndex received, resulting;
  std::array<std::string, 3> want;
};

TEST(ReadingSummaryTest, ThreeLinesNameBothHexagramsAndTheChangingLines) {
  const SummaryCase cases[] = {
      {"changing lines 1 and 4 (6, 7, 8, 9, 7, 8)",
       {0, 1, 2, 3, 1, 2},
       27,
       20,
       {"    The Hexagram received:   47     K'UN        Obstruction",
        "    with Changing Lines       4,  1,                ",
        "    which led to Hexagram    60    CHIEH         Limitation"}},
      {"no changing line (all 7)",
       {1, 1, 1, 1, 1, 1},
       64,
       64,
       {"    The Hexagram received:    1   CH'IEN       Heavenly Power",
        "    with Changing Lines                             ",
        "    which led to Hexagram     1   CH'IEN       Heavenly Power"}},
      {"all six changing (all 9)",
       {3, 3, 3, 3, 3, 3},
       64,
       1,
       {"    The Hexagram received:    1   CH'IEN       Heavenly Power",
        "    with Changing Lines       6,  5,  4,  3,  2,  1,",
        "    which led to Hexagram     2    K'UN       Earthly Power"}},
  };
  for (const SummaryCase& c : cases) {
    EXPECT_EQ(ReadingSummaryLines(c.lines, c.received, c.resulting), c.want) << c.what;
    // Six places of four characters each, left blank where fewer lines change, so the width stays
    // the same.
    EXPECT_EQ(ChangingLineList(c.lines).size(), 24u) << c.what;
  }
}

class AppendSummaryTest : public testing::SessionTest {};

TEST_F(AppendSummaryTest, GoesBehindTheQuestionAndItsBlankLine) {
  ReadingRecord& r = reading;
  testing::SetUpRecordedReading(r);
  AppendReadingSummary(reading);
  EXPECT_EQ(r.SessionText[1], "Shall I move to the coast?");
  EXPECT_EQ(r.SessionText[2], BlankLine);
  EXPECT_EQ(r.SessionText[3], "    The Hexagram received:   33     TUN          Retreat");
  EXPECT_EQ(r.SessionText[4], "    with Changing Lines       5,  4,  1,            ");
  EXPECT_EQ(r.SessionText[5], "    which led to Hexagram    22     P'I           Grace");
  EXPECT_EQ(r.SessionText[6], BlankLine);
  EXPECT_EQ(r.NextSessionLine, 7);
}

TEST_F(AppendSummaryTest, ARecalledReadingKeepsTheSummaryItHas) {
  ReadingRecord& r = reading;
  testing::SetUpRecordedReading(r);
  r.ReadingRecalled = true;
  const ReadingRecord before = r;
  AppendReadingSummary(reading);
  EXPECT_EQ(r.SessionText, before.SessionText);
  EXPECT_EQ(r.NextSessionLine, 3);
}

TEST_F(AppendSummaryTest, NeverWritesPastTheLastTextLine) {
  ReadingRecord& r = reading;
  testing::SetUpRecordedReading(r);
  r.NextSessionLine = 19;
  AppendReadingSummary(reading);
  EXPECT_EQ(r.SessionText[19].substr(0, 26), "    The Hexagram received:");
  EXPECT_EQ(r.SessionText[20].substr(0, 23), "    with Changing Lines");
  EXPECT_EQ(r.SessionText[0], "");
  EXPECT_EQ(r.NextSessionLine, 21);
}

}  // namespace
}  // namespace changes
