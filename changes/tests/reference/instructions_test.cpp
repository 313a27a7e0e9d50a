// Main-menu entry 1: the instruction pages from INSTRUCT.DAT.
#include "reference/instructions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consult/reading_screens.h"
#include "model/reading_record.h"
#include "model/record_format.h"
#include "screen/console.h"
#include "testing/reading_fixture.h"

namespace changes {
namespace {

using testing::FixtureInstructionLine;

class Instructions : public testing::ReadingTest {};

TEST_F(Instructions, FourPagesFromTheFile) {
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    HeadlessConsole fresh;
    Console& con = fresh.con;
    // A new console starts again at page 1, so page n needs n - 1 keys before the script ends on
    // it.
    for (int k = 1; k < page; ++k) fresh.keys.AddKey(' ', 1);
    EXPECT_THROW(ShowInstructions(con, reading), HeadlessBackend::ScriptEnded);
    testing::ExpectedScreen want;
    for (int row = 1; row <= 25; ++row) want.Fill(row, 0x0F);
    for (int line = 1; line <= 18; ++line) {
      want.Put(3, line, FixtureInstructionLine(page, line), 0x0F);
    }
    want.Put(24, 25, "Press any key to continue", 0x0F);
    EXPECT_EQ(want.Differences(con), "") << fresh.Dump();
  }
  EXPECT_EQ(std::string(78, 'E'), FixtureInstructionLine(4, 18));  // fills columns 3 to 80
}

TEST_F(Instructions, ShortFileShowsWhatItHoldsAndNothingFromBefore) {
  std::string two;
  for (int page = 1; page <= 2; ++page) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 18; ++i) lines.push_back(FixtureInstructionLine(page, i));
    // Two whole records, encoded in the text page layout, are followed below by a few bytes too
    // short to make a third.
    two += EncodeRecord(lines, kTextPage);
  }
  data.Write("INSTRUCT.DAT", two + "partial");
  for (auto& line : reading.Page) line = "left over from a reading";
  screen.keys.AddKey(' ', 1);
  screen.keys.AddKey(' ', 1);
  EXPECT_THROW(ShowInstructions(con, reading), HeadlessBackend::ScriptEnded);  // at page 3
  // Row 25 is left out because the pause writes its prompt there.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
}

TEST_F(Instructions, MissingFileGivenUpShowsNothingAndPageTextsAreReadAgain) {
  // A reading whose page is in the buffer.
  reading.ReceivedHexagram = 5;
  // Index 5 fits the lines below: only the third is 1, which adds 4 to the base of 1.
  reading.ResultingHexagram = 5;
  reading.ReceivedLines = {2, 2, 1, 2, 2, 2};
  reading.ResultingLines = reading.ReceivedLines;
  screen.keys.Type("2\r7\r");
  RunReadingOptions(con, reading, printer);
  // Without a loaded page here, the later check for LoadedFor::None would prove nothing.
  ASSERT_EQ(reading.LineTextsLoadedFor, LoadedFor::Received);

  data.Remove("INSTRUCT.DAT");
  screen.keys.Type("g\rq\r");
  EXPECT_FALSE(ShowInstructions(con, reading));
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  // The reason for the failed open stays on the screen after Q.
  EXPECT_EQ(screen.TrimmedRow(3), "         INSTRUCT.DAT: No such file or directory");

  data.WriteAll();
  for (int page = 1; page <= 4; ++page) screen.keys.AddKey(' ', 1);
  // The same call succeeds once the file is back, so giving up earlier leaves no lasting failure
  // behind.
  EXPECT_TRUE(ShowInstructions(con, reading));
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_EQ(reading.LineTextsLoadedFor, LoadedFor::None);
  // With this file gone, a page still taken from the buffer would appear without trouble; the disk
  // message therefore proves a new read. Q gives that read up and 7 leaves the options.
  data.Remove("SEEK1.DAT");  // the page must be read again now
  screen.keys.Type("2\rq\r7\r");
  RunReadingOptions(con, reading, printer);
  EXPECT_EQ(screen.Text(10, 4, 30), "I'm having Disk I/O trouble --");
}

}  // namespace
}  // namespace changes
