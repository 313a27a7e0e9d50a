// Main-menu entry 3: the list of the hexagrams and the reading of the one chosen.
#include "consult/examine_by_number.h"

#include <gtest/gtest.h>

#include <string>

#include "consult/reading_screens.h"
#include "model/reading_record.h"
#include "reference/hexagram_list.h"
#include "screen/console.h"
#include "screen/display.h"
#include "testing/reading_fixture.h"

namespace changes {
namespace {

using testing::FixtureJudgmentLine;
using testing::FixturePageLine;

class Examine : public testing::ReadingTest {};

TEST_F(Examine, NumberGivesAnUnchangingReadingOfItsHexagram) {
  // The number typed is the King Wen number, while index follows from the figure: 1 plus a bit for
  // each yang line, the bottom line being bit 0. For 63 the yang lines are 1, 3 and 5, so 1 + 1 +
  // 4 + 16 = 22. In lines, 1 is yang and 2 is yin.
  struct Case {
    const char* typed;
    int index;
    HexagramLines lines;
    const char* row2;
  } const cases[] = {
      {"1\r", 64, {1, 1, 1, 1, 1, 1}, "  1   CH'IEN"},
      {"2\r", 1, {2, 2, 2, 2, 2, 2}, "  2    K'UN"},
      {"63\r", 22, {1, 2, 1, 2, 1, 2}, " 63   CHI CHI"},
      {"64\r", 43, {2, 1, 2, 1, 2, 1}, " 64   WEI CHI"},
      {"0\r65\r99\r6\b64\r", 43, {2, 1, 2, 1, 2, 1}, " 64   WEI CHI"},  // refused, then 64
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    reading = ReadingRecord{};
    reading.ReadingRecalled = true;  // an earlier recall is forgotten
    reading.JudgmentLoadedFor = LoadedFor::Received;
    // In the last case the backspace takes back the 6, so the field reads 64 and not 664.
    screen.keys.Type(c.typed);
    ExamineByNumber(con, reading);
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    const ReadingRecord& r = reading;
    EXPECT_EQ(r.ReceivedHexagram, c.index);
    EXPECT_EQ(r.ResultingHexagram, c.index);
    EXPECT_EQ(r.ReceivedLines, c.lines);
    EXPECT_EQ(r.ResultingLines, c.lines);
    EXPECT_FALSE(r.ReadingRecalled);
    // Padded to 13 columns, so that list text left standing to the right of a short name is
    // caught: K'UN needs two blanks, WEI CHI none.
    EXPECT_EQ(screen.Text(33, 2, 13),
              std::string(c.row2) + std::string(13 - std::string(c.row2).size(), ' '));
    EXPECT_EQ(screen.TrimmedRow(18), " " + FixtureJudgmentLine(c.index, 1));
    EXPECT_EQ(screen.Attr(25, 4), 0x07);  // no changing line
  }
}

TEST_F(Examine, ListCellByCellWhileTheNumberIsAsked) {
  con.SetTextColour(kYellow);
  screen.keys.Type("0\r65\r");  // both refused: the list stays, the field is blank again
  // The script runs out while the number is asked for a third time, and the exception leaves the
  // screen as it stood at that moment.
  EXPECT_THROW(ExamineByNumber(con, reading), HeadlessBackend::ScriptEnded);
  testing::ExpectedScreen want;
  for (int row = 1; row <= 25; ++row) want.Fill(row, 0x0E);
  for (int i = 1; i <= 22; ++i) {
    want.Put(1, i,
             std::string(HexagramListLines[i - 1]) +
                 std::string(80 - HexagramListLines[i - 1].size(), ' '),
             0x0E);
    // Lays white over the cells of the text only; the blanks that fill the row up to column 80
    // stay yellow.
    want.Put(1, i, HexagramListLines[i - 1], 0x0F);
  }
  want.Put(20, 24, "What Number do you wish to see?   ", 0x0E);
  EXPECT_EQ(want.Differences(con), "") << screen.Dump();
  EXPECT_EQ(screen.TrimmedRow(22), "22 GRACE                 44 ENCOUNTER");
}

TEST_F(Examine, OptionsOfTheResultingSideShowTheSameHexagram) {
  reading.JudgmentLoadedFor = LoadedFor::Received;
  screen.keys.Type("11\r");
  ExamineByNumber(con, reading);
  screen.keys.Type("3\r");
  // Option 7 leaves the options bar, which lets RunReadingOptions return with the screen of option
  // 3 still standing.
  screen.keys.Type("7\r");
  RunReadingOptions(con, reading, printer);
  EXPECT_EQ(screen.Text(33, 2, 10), " 11    T'A");
  screen.keys.Type("4\r7\r");
  RunReadingOptions(con, reading, printer);
  // Number 11 has yang in its three lowest lines, so its index is 1 + 1 + 2 + 4 = 8, the page
  // expected here.
  EXPECT_EQ(screen.TrimmedRow(5), " " + FixturePageLine(8, 1));
}

}  // namespace
}  // namespace changes
