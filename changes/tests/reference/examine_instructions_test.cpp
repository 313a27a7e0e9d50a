/*
 * Drives the look-up of a hexagram by number and the instruction pages with scripted keys, then
 * checks the screen and the shared reading record. Record, data files and keys must be set up
 * before the call under test. When the script runs dry while a key is awaited,
 * HeadlessBackend::ScriptEnded is thrown, which lets a test look at a screen in mid-dialogue.
 * Where the call returns normally, KeysLeft() of zero shows that the dialogue took its whole
 * script.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/reading_record.h"
#include "consult/reading_screens.h"
#include "model/record_format.h"
#include "reading_fixture.h"
#include "reference/hexagram_list.h"
#include "reference/instructions.h"
#include "screen/console.h"
#include "screen/disk_trouble.h"
#include "screen/display.h"

namespace changes {
namespace {

using testing::FixtureInstructionLine;
using testing::FixtureJudgmentLine;
using testing::FixturePageLine;

class Examine : public testing::ReadingTest {};

TEST_F(Examine, NumberGivesAnUnchangingReadingOfItsHexagram) {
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
    Reading() = ReadingRecord{};
    Reading().ReadingRecalled = true;  // an earlier recall is forgotten
    // Marks a judgment as loaded although the record was just reset, so row 18 is right only if
    // the look-up loads the text itself.
    Reading().JudgmentLoadedFor = LoadedFor::Received;
    screen.keys.Type(c.typed);
    ExamineByNumber();
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    const ReadingRecord& r = Reading();
    EXPECT_EQ(r.ReceivedHexagram, c.index);
    EXPECT_EQ(r.ResultingHexagram, c.index);
    EXPECT_EQ(r.ReceivedLines, c.lines);
    EXPECT_EQ(r.ResultingLines, c.lines);
    EXPECT_FALSE(r.ReadingRecalled);
    EXPECT_EQ(screen.Text(33, 2, 13),
              std::string(c.row2) + std::string(13 - std::string(c.row2).size(), ' '));
    EXPECT_EQ(screen.TrimmedRow(18), " " + FixtureJudgmentLine(c.index, 1));
    EXPECT_EQ(screen.Attr(25, 4), 0x07);  // no changing line
  }
}

TEST_F(Examine, ListCellByCellWhileTheNumberIsAsked) {
  SetTextColour(kYellow);
  screen.keys.Type("0\r65\r");  // both refused: the list stays, the field is blank again
  EXPECT_THROW(ExamineByNumber(), HeadlessBackend::ScriptEnded);
  testing::ExpectedScreen want;
  for (int row = 1; row <= 25; ++row) want.Fill(row, 0x0E);
  for (int i = 1; i <= 22; ++i) {
    // Two writes to one row: the blanks behind the text must keep the yellow 0x0E, while the text
    // itself is white 0x0F.
    want.Put(1, i,
             std::string(HexagramListLines[i - 1]) +
                 std::string(80 - HexagramListLines[i - 1].size(), ' '),
             0x0E);
    want.Put(1, i, HexagramListLines[i - 1], 0x0F);
  }
  want.Put(20, 24, "What Number do you wish to see?   ", 0x0E);
  EXPECT_EQ(want.Differences(), "") << screen.Dump();
  // The rows expected above come from HexagramListLines itself, so one row is also checked against
  // a literal.
  EXPECT_EQ(screen.TrimmedRow(22), "22 GRACE                 44 ENCOUNTER");
}

TEST_F(Examine, OptionsOfTheResultingSideShowTheSameHexagram) {
  Reading().JudgmentLoadedFor = LoadedFor::Received;
  screen.keys.Type("11\r");
  ExamineByNumber();
  screen.keys.Type("3\r");
  screen.keys.Type("7\r");
  RunReadingOptions();
  EXPECT_EQ(screen.Text(33, 2, 10), " 11    T'A");
  screen.keys.Type("4\r7\r");
  RunReadingOptions();
  EXPECT_EQ(screen.TrimmedRow(5), " " + FixturePageLine(8, 1));
}

class Instructions : public testing::ReadingTest {};

TEST_F(Instructions, FourPagesFromTheFile) {
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    HeadlessConsole fresh;
    // Page 3 takes two keys; the next wait then ends the script with that page still on the
    // screen.
    for (int k = 1; k < page; ++k) fresh.keys.AddKey(' ', 1);
    EXPECT_THROW(ShowInstructions(), HeadlessBackend::ScriptEnded);
    testing::ExpectedScreen want;
    for (int row = 1; row <= 25; ++row) want.Fill(row, 0x0F);
    for (int line = 1; line <= 18; ++line) {
      want.Put(3, line, FixtureInstructionLine(page, line), 0x0F);
    }
    want.Put(24, 25, "Press any key to continue", 0x0F);
    EXPECT_EQ(want.Differences(), "") << fresh.Dump();
  }
  EXPECT_EQ(std::string(78, 'E'), FixtureInstructionLine(4, 18));  // fills columns 3 to 80
}

TEST_F(Instructions, ShortFileShowsWhatItHoldsAndNothingFromBefore) {
  std::string two;
  for (int page = 1; page <= 2; ++page) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 18; ++i) lines.push_back(FixtureInstructionLine(page, i));
    two += EncodeRecord(lines, kTextPage);
  }
  data.Write("INSTRUCT.DAT", two + "partial");
  // Fills the page buffer with old text, which would show on page 3 if an incomplete record left
  // the buffer as it was.
  for (auto& line : Reading().Page) line = "left over from a reading";
  screen.keys.AddKey(' ', 1);
  screen.keys.AddKey(' ', 1);
  EXPECT_THROW(ShowInstructions(), HeadlessBackend::ScriptEnded);  // at page 3
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
}

TEST_F(Instructions, MissingFileGivenUpShowsNothingAndPageTextsAreReadAgain) {
  // A reading whose page is in the buffer.
  Reading().ReceivedHexagram = 5;
  Reading().ResultingHexagram = 5;
  Reading().ReceivedLines = {2, 2, 1, 2, 2, 2};
  Reading().ResultingLines = Reading().ReceivedLines;
  screen.keys.Type("2\r7\r");
  RunReadingOptions();
  ASSERT_EQ(Reading().LineTextsLoadedFor, LoadedFor::Received);

  data.Remove("INSTRUCT.DAT");
  // G tries the missing file again and fails, which brings the question back for Q to answer.
  screen.keys.Type("g\rq\r");
  EXPECT_FALSE(ShowInstructions());
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);

  data.WriteAll();
  for (int page = 1; page <= 4; ++page) screen.keys.AddKey(' ', 1);
  EXPECT_TRUE(ShowInstructions());
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  // The instructions use the same page buffer as the line texts, so the mark must be dropped, or
  // option 2 would take instruction text for the reading's page.
  EXPECT_EQ(Reading().LineTextsLoadedFor, LoadedFor::None);
  data.Remove("SEEK1.DAT");  // the page must be read again now
  screen.keys.Type("2\rq\r7\r");
  RunReadingOptions();
  EXPECT_EQ(screen.Text(10, 4, 30), "I'm having Disk I/O trouble --");
}

}  // namespace
}  // namespace changes
