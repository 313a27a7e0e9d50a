#include "consult/reading_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consult/cast.h"
#include "model/reading_record.h"
#include "model/record_format.h"
#include "consult/text_files.h"
#include "reading_fixture.h"
#include "screen/console.h"
#include "screen/disk_trouble.h"
#include "screen/display.h"

namespace changes {
namespace {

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
    Reading().JudgmentLoadedFor = LoadedFor::Received;
    Reading().ReadingPresent = true;
    Reading().CurrentView = 1;
    SetTextColour(kYellow);
    screen.keys.Type("n\r");
    for (char v : values) screen.keys.Type(std::string(1, v) + "\r");
    EnterHexagramLines();
  }
  void Options(const std::string& keys) {
    screen.keys.Type(keys);
    RunReadingOptions();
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
  EXPECT_EQ(want.Differences(), "") << screen.Dump();
}

TEST_F(ReadingScreens, LineTextScreenCellByCellWithChangingLinesYellow) {
  // 7 6 7 8 9 8: lines 2 and 5 change; received index 22 (King Wen 63).
  Typed("767898");
  ASSERT_EQ(Reading().ReceivedHexagram, 22);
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
  EXPECT_EQ(want.Differences(), "") << screen.Dump();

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
  EXPECT_EQ(Reading().JudgmentLoadedFor, LoadedFor::None);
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
  EXPECT_EQ(Reading().LineTextsLoadedFor, LoadedFor::None);
}

TEST_F(ReadingScreens, MissingJudgmentsGivenUpAndRetried) {
  data.Remove("JUDGES.DAT");
  // x is refused, G tries again (still missing), Q gives up.
  Reading().JudgmentLoadedFor = LoadedFor::Received;
  screen.keys.Type("n\r9\r9\r9\r9\r9\r9\rx\rg\rq\r");
  EnterHexagramLines();
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_TRUE(DiskMessageShown());
  EXPECT_EQ(screen.Attr(10, 4), 0x04);
  EXPECT_EQ(screen.TrimmedRow(6), "         or enter Q to give up (G/Q): q");
  EXPECT_EQ(screen.TrimmedRow(16), "");
  EXPECT_EQ(screen.TrimmedRow(18), "");
  EXPECT_EQ(Reading().JudgmentLoadedFor, LoadedFor::None);
  EXPECT_EQ(Reading().ReceivedHexagram, 64);  // the reading itself stays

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
    Reading().TextAlreadyLoaded = false;
    ASSERT_TRUE(LoadLineTexts(static_cast<HexagramIndex>(c.index)));
    EXPECT_EQ(Reading().Page[0], FixturePageLine(c.index, 1));
    ASSERT_TRUE(LoadJudgment(static_cast<HexagramIndex>(c.index)));
    EXPECT_EQ(Reading().Judgment[4], FixtureJudgmentLine(c.index, 5));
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
  EXPECT_FALSE(LoadLineTexts(64));
  EXPECT_TRUE(DiskMessageShown());

  // A length byte above 78 yields at most the 78 characters of the line.
  std::string judges(64 * kJudgmentRecord.Size(), 'x');
  judges[0] = static_cast<char>(200);
  data.Write("JUDGES.DAT", judges);
  Reading().TextAlreadyLoaded = false;
  ASSERT_TRUE(LoadJudgment(1));
  EXPECT_EQ(Reading().Judgment[0], std::string(78, 'x'));
}

TEST_F(ReadingScreens, EndOfSessionStepsRunOnceInOrder) {
  std::vector<std::string> calls;
  SessionEndSteps() =
      EndOfSessionSteps{[&] { calls.push_back("summary"); }, [&] { calls.push_back("comments"); },
                        [&] { calls.push_back("save"); }, [&] { calls.push_back("print"); }};
  Typed("777777");
  Options("7\r");
  EXPECT_TRUE(calls.empty());  // not recording

  Reading().RecordingSession = true;
  Options("2\r7\r");
  EXPECT_EQ(calls, (std::vector<std::string>{"summary", "comments", "save", "print"}));
  EXPECT_FALSE(Reading().RecordingSession);
  Options("1\r7\r");  // back again through the menu: nothing repeats
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ReadingScreens, OptionsBarRefusesOutOfRangeChoices) {
  Typed("777777");
  Options("8\r0\r12\r7\r");
  EXPECT_EQ(screen.Text(2, 24, kBar.size() + 1), kBar + "7");
}

}  // namespace
}  // namespace changes
