#include "consult/reading_screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "consult/cast.h"
#include "consult/text_files.h"
#include "model/reading_record.h"
#include "model/record_format.h"
#include "model/session_record.h"
#include "screen/console.h"
#include "screen/disk_trouble.h"
#include "screen/display.h"
#include "session/print_session.h"
#include "session/reading_summary.h"
#include "testing/reading_fixture.h"
#include "testing/test_files.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

using testing::BrokenGlyph;
using testing::ExpectedScreen;
using testing::FixtureJudgmentLine;
using testing::FixturePageLine;
using testing::SolidGlyph;

const std::string kBar =
    "OPTIONS: 1-1st Gram 2-1st Seq 3-2nd Gram 4-2nd Seq 5-Gloss 6-TriG 7-Menu ";

class ReadingScreens : public testing::ReadingTest {
 protected:
  // A typed reading, as from the menu (which leaves the text colour yellow).
  void Typed(const std::string& values) {
    reading.JudgmentLoadedFor = LoadedFor::Received;
    reading.ReadingPresent = true;
    reading.CurrentView = 1;
    con.SetTextColour(kYellow);
    screen.keys.Type("n\r");
    for (char v : values) screen.keys.Type(std::string(1, v) + "\r");
    EnterHexagramLines(con, reading);
  }
  void Options(const std::string& keys) {
    screen.keys.Type(keys);
    RunReadingOptions(con, reading, printer);
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  }
  bool DiskMessageShown() const {
    return screen.Text(10, 4, 30) == "I'm having Disk I/O trouble --";
  }
};

TEST_F(ReadingScreens, HexagramScreenCellByCell) {
  Typed("688888");
  Options("1\r7\r");
  ExpectedScreen want;
  for (int row = 1; row <= 25; ++row) want.Fill(row, 0x0E);
  want.Fill(2, 0x07);  // cleared in the colour of the last line drawn, line 6
  want.Put(33, 2, "  2    K'UN", 0x0E);
  want.Put(25, 14, BrokenGlyph(), 0x0E);
  for (int row = 4; row <= 12; row += 2) want.Put(25, row, BrokenGlyph(), 0x07);
  want.Put(25, 16, "       Earthly Power", 0x0E);
  for (int j = 1; j <= 5; ++j) want.Put(2, 17 + j, FixtureJudgmentLine(1, j), 0x0E);
  want.Put(2, 24, kBar + "7", 0x0E);
  EXPECT_EQ(want.Differences(con), "") << screen.Dump();
}

TEST_F(ReadingScreens, LineTextScreenCellByCellWithChangingLinesYellow) {
  // 7 6 7 8 9 8: lines 2 and 5 change; received index 22 (King Wen 63).
  Typed("767898");
  ASSERT_EQ(reading.ReceivedHexagram, 22);
  Options("2\r7\r");
  ExpectedScreen want;
  for (int row = 1; row <= 25; ++row) want.Fill(row, 0x0E);
  want.Put(10, 1, " 63.   CHI CHI     After Completion", 0x0E);
  // Page lines 1-2 heading (yellow); then lines 1 to 6 with one continuation each.
  const std::uint8_t lineAttr[] = {0x07, 0x0E, 0x07, 0x07, 0x0E, 0x07};
  for (int p = 1; p <= 14; ++p) {
    const std::uint8_t attr = p <= 2 ? 0x0E : lineAttr[(p - 3) / 2];
    want.Put(2, 4 + p, FixturePageLine(22, p), attr);
  }
  want.Put(2, 24, kBar + "7", 0x0E);
  EXPECT_EQ(want.Differences(con), "") << screen.Dump();

  // The resulting hexagram (index 8) has no changing line: every line text light gray.
  Options("4\r7\r");
  EXPECT_EQ(screen.TrimmedRow(1), "          11.    T'AI           Peace");
  EXPECT_EQ(screen.Attr(2, 5), 0x0E);
  for (int p = 3; p <= 14; ++p) EXPECT_EQ(screen.Attr(2, 4 + p), 0x07) << p;
}

TEST_F(ReadingScreens, BufferedTextsAreNotReadAgain) {
  Typed("777777");  // index 64, nothing changes
  data.Remove("JUDGES.DAT");
  Options("1\r7\r");  // still in the buffer: no file needed
  EXPECT_FALSE(DiskMessageShown());
  EXPECT_EQ(screen.TrimmedRow(18), " " + FixtureJudgmentLine(64, 1));

  // Option 3 shows the same hexagram in light gray but reads the file again.
  Options("3\rq\r7\r");
  EXPECT_TRUE(DiskMessageShown());
  EXPECT_EQ(reading.JudgmentLoadedFor, LoadedFor::None);
  EXPECT_EQ(screen.Text(2, 24, kBar.size()), kBar);
  data.WriteAll();
  Options("3\r7\r");
  EXPECT_EQ(screen.Attr(25, 4), 0x07);
  EXPECT_EQ(screen.TrimmedRow(18), " " + FixtureJudgmentLine(64, 1));

  // 2, 2 reads the page once.
  Options("2\r7\r");
  data.Remove("SEEK2.DAT");
  Options("2\r7\r");
  EXPECT_FALSE(DiskMessageShown());
  EXPECT_EQ(screen.TrimmedRow(5), " " + FixturePageLine(64, 1));

  // 2, 4, 2 reads it three times: the third finds the file gone.
  data.WriteAll();
  Options("4\r7\r");
  data.Remove("SEEK2.DAT");
  Options("2\rq\r7\r");
  EXPECT_TRUE(DiskMessageShown());
  EXPECT_EQ(reading.LineTextsLoadedFor, LoadedFor::None);
}

TEST_F(ReadingScreens, MissingJudgmentsGivenUpAndRetried) {
  data.Remove("JUDGES.DAT");
  // x is refused, G tries again (still missing), Q gives up.
  reading.JudgmentLoadedFor = LoadedFor::Received;
  screen.keys.Type("n\r9\r9\r9\r9\r9\r9\rx\rg\rq\r");
  EnterHexagramLines(con, reading);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_TRUE(DiskMessageShown());
  EXPECT_EQ(screen.Attr(10, 4), 0x04);
  EXPECT_EQ(screen.TrimmedRow(6), "         or enter Q to give up (G/Q): q");
  EXPECT_EQ(screen.TrimmedRow(16), "");
  EXPECT_EQ(screen.TrimmedRow(18), "");
  EXPECT_EQ(reading.JudgmentLoadedFor, LoadedFor::None);
  EXPECT_EQ(reading.ReceivedHexagram, 64);  // the reading itself stays

  // The options bar below the message; choosing the screen again opens the file again.
  data.WriteAll();
  Options("1\r7\r");
  EXPECT_FALSE(DiskMessageShown());
  EXPECT_EQ(screen.Text(25, 4, 27), SolidGlyph());
  EXPECT_EQ(screen.TrimmedRow(18), " " + FixtureJudgmentLine(64, 1));
}

TEST_F(ReadingScreens, RecordsArePlacedByIndexAcrossTheTwoPageFiles) {
  struct Case {
    int index;
  } const cases[] = {{1}, {30}, {31}, {64}};
  for (const Case& c : cases) {
    reading.TextAlreadyLoaded = false;
    ASSERT_TRUE(LoadLineTexts(con, reading, static_cast<HexagramIndex>(c.index)));
    EXPECT_EQ(reading.Page[0], FixturePageLine(c.index, 1));
    ASSERT_TRUE(LoadJudgment(con, reading, static_cast<HexagramIndex>(c.index)));
    EXPECT_EQ(reading.Judgment[4], FixtureJudgmentLine(c.index, 5));
  }
}

TEST_F(ReadingScreens, ShortOrDamagedFilesAreHandledSafely) {
  // SEEK2.DAT without its last record: index 64 is treated as a file that cannot be opened.
  const std::string seek2 = [&] {
    std::string bytes(33 * kTextPage.Size(), '\0');
    return bytes;
  }();
  data.Write("SEEK2.DAT", seek2);
  screen.keys.Type("q\r");
  EXPECT_FALSE(LoadLineTexts(con, reading, 64));
  EXPECT_TRUE(DiskMessageShown());

  // A length byte above 78 yields at most the 78 characters of the line.
  std::string judges(64 * kJudgmentRecord.Size(), 'x');
  judges[0] = static_cast<char>(200);
  data.Write("JUDGES.DAT", judges);
  reading.TextAlreadyLoaded = false;
  ASSERT_TRUE(LoadJudgment(con, reading, 1));
  EXPECT_EQ(reading.Judgment[0], std::string(78, 'x'));
}

// Leaving the options bar of a recorded consultation: the summary, the comments, saving and
// printing, in this order and once. Each stage is looked at where the next one waits.
TEST_F(ReadingScreens, TheEndOfARecordedConsultationRunsOnceInOrder) {
  const fs::path previous = fs::current_path();
  fs::current_path(data.Path());  // the session file is saved here
  Typed("777777");
  Options("7\r");  // not recorded: straight back, nothing asked, saved or printed
  EXPECT_FALSE(fs::exists(data.Path() / "COAST"));
  EXPECT_TRUE(printer.jobs.empty());

  const std::string recorded = "y\rShall I?\r7\r7\r7\r7\r7\r7\r";
  const struct {
    std::string keys;   // after the options bar is left
    const char* row22;  // where the script ends
  } stages[] = {
      {"", " Enter your comments now"},
      {"It is so.\r\r", "Please enter a name for your file now,"},
      {"It is so.\r\rcoast\r", "Would you like to make a printed copy now? (Y/N)"},
  };
  // A recorded reading of six 7s with the question "Shall I?", its line texts looked at.
  auto recordedReading = [&] {
    reading = ReadingRecord{};
    reading.JudgmentLoadedFor = LoadedFor::Received;
    screen.keys.Type(recorded);
    EnterHexagramLines(con, reading);
    ASSERT_TRUE(reading.RecordingSession);
    screen.keys.Type("2\r7\r");
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.row22);
    recordedReading();
    screen.keys.Type(stage.keys);
    EXPECT_THROW(RunReadingOptions(con, reading, printer), HeadlessBackend::ScriptEnded);
    EXPECT_EQ(screen.TrimmedRow(22), stage.row22);
    // The summary comes first: it is in the text whenever the comments are asked for.
    const auto summary = ReadingSummaryLines(reading.ReceivedLines, 64, 64);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(reading.SessionText[3 + k], summary[k]);
    EXPECT_EQ(fs::exists(data.Path() / "COAST"), stage.keys.find("coast") != std::string::npos);
    EXPECT_TRUE(printer.jobs.empty());
  }
  const common::Result<SessionRecord, SessionRecordFault> saved =
      DecodeSessionRecord(testing::FileBytes(data.Path() / "COAST"));
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved->Lines[0], "Shall I?");
  EXPECT_EQ(saved->Lines[6], "It is so.");  // the comment before the file was saved

  recordedReading();
  screen.keys.Type("It is so.\r\rcoast\ry\r");
  screen.keys.AddKey(' ', 1);  // the top-of-page pause
  RunReadingOptions(con, reading, printer);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], SessionJob(reading));
  EXPECT_FALSE(reading.RecordingSession);

  const std::string bytes = testing::FileBytes(data.Path() / "COAST");
  Options("1\r7\r");  // back again through the menu: nothing is asked, saved or printed
  EXPECT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(testing::FileBytes(data.Path() / "COAST"), bytes);
  fs::current_path(previous);
}

TEST_F(ReadingScreens, OptionsBarRefusesOutOfRangeChoices) {
  Typed("777777");
  Options("8\r0\r12\r7\r");
  EXPECT_EQ(screen.Text(2, 24, kBar.size() + 1), kBar + "7");
}

}  // namespace
}  // namespace changes
