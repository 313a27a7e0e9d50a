// Whole runs of the main menu with the session entries wired in: a recorded consultation
// saved and printed, recalled in a later run and extended, and recalls given up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "app/run_changes.h"
#include "model/reading_record.h"
#include "model/session_record.h"
#include "session/print_session.h"
#include "testing/scripted_random_source.h"
#include "testing/session_fixture.h"
#include "testing/test_files.h"

namespace changes {
namespace {

class MenuFlowTest : public testing::SessionTest {
 protected:
  // Types the keys; '|' is the key that ends a "Press any key" pause, which drops every key
  // typed ahead, so the key after it arrives a poll later.
  void Type(const std::string& keys) {
    bool afterPause = false;
    for (char c : keys) {
      if (c == '|') {
        screen.keys.AddKey(' ');
        afterPause = true;
        continue;
      }
      screen.keys.AddKey(static_cast<std::uint8_t>(c), afterPause ? 1 : 0);
      afterPause = false;
    }
  }
  // The program on the test's printer and directory twins.
  common::Status RunProgram() {
    return RunChanges(screen.con, reading, AppSettings{&printer, &directory});
  }
  // A new run of the program (its state starts afresh), the colour question answered N.
  void Run(const std::string& keys) {
    Type("n\r" + keys);
    EXPECT_TRUE(RunProgram().ok());
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  }
  common::Result<SessionRecord, SessionRecordFault> SavedFile() const {
    return DecodeSessionRecord(testing::FileBytes(Dir() / "COAST.SES"));
  }
};

constexpr const char* kRecordedConsultation =
    "4\r"                           // input a gram
    "y\r"                           // record it
    "Shall I move to the coast?\r"  // the question
    "6\r8\r7\r9\r9\r7\r"            // the six lines, bottom up
    "7\r"                           // leave the options bar
    "It looks promising.\r\r"       // a comment
    "coast.ses\r"                   // save
    "y\r|";                         // print, after the top-of-page pause

TEST_F(MenuFlowTest, ARecordedConsultationIsSummedUpSavedAndPrintedOnce) {
  Run(std::string(kRecordedConsultation) +
      "6\r7\r"  // back to the reading and out again: nothing is asked twice
      "8\r");
  const common::Result<SessionRecord, SessionRecordFault> file = SavedFile();
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file->Lines[0], "Shall I move to the coast?");
  EXPECT_EQ(file->Lines[1], BlankLine);
  EXPECT_EQ(file->Lines[2], "    The Hexagram received:   33     TUN          Retreat");
  EXPECT_EQ(file->Lines[3], "    with Changing Lines       5,  4,  1,            ");
  EXPECT_EQ(file->Lines[4], "    which led to Hexagram    22     P'I           Grace");
  EXPECT_EQ(file->Lines[5], BlankLine);
  EXPECT_EQ(file->Lines[6], "It looks promising.");
  EXPECT_EQ(file->Lines[7], "");
  for (int i = 8; i < 20; ++i) EXPECT_EQ(file->Lines[i], BlankLine) << i;
  EXPECT_EQ(file->ReceivedLines, (HexagramLines{0, 2, 1, 3, 3, 1}));
  EXPECT_EQ(file->ResultingLines, (HexagramLines{1, 2, 1, 2, 2, 1}));
  EXPECT_EQ(file->NextSessionLine, 9);
  EXPECT_EQ(file->ReceivedHexagram, 61);
  EXPECT_EQ(file->ResultingHexagram, 38);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], SessionJob(reading));
  EXPECT_FALSE(reading.RecordingSession);
}

TEST_F(MenuFlowTest, ACastByCoinsOrYarrowSavesAndPrintsWhatTheKeysWouldForTheSameLines) {
  // A recorded cast, bottom up 8, 9, 6, 7, 8, 9: the keys a to f at their first poll, or the
  // same lines drawn by each method.
  const std::string consultation =
      "2\ry\rShall I move to the coast?\rabcdef7\rIt looks promising.\r\rcoast.ses\ry\r|8\r";
  Run(consultation);
  const std::string byKeys = testing::FileBytes(Dir() / "COAST.SES");
  ASSERT_EQ(printer.jobs.size(), 1u);
  const auto printedByKeys = printer.jobs[0];
  ASSERT_EQ(SavedFile()->ReceivedLines, (HexagramLines{2, 3, 0, 1, 2, 3}));

  ScriptedRandomSource coins{0x03, 0x07, 0x00, 0x01, 0x05, 0x07};
  ScriptedRandomSource yarrow{0x0B, 0x0D, 0x00, 0x08, 0x0C, 0x0F};
  for (const auto& [method, random] :
       {std::pair{CastMethod::kCoins, &coins}, std::pair{CastMethod::kYarrow, &yarrow}}) {
    SCOPED_TRACE(static_cast<int>(method));
    printer.jobs.clear();
    std::filesystem::remove(Dir() / "COAST.SES");
    Type("n\r" + consultation);
    EXPECT_TRUE(
        RunChanges(screen.con, reading, AppSettings{&printer, &directory, method, random}).ok());
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    EXPECT_EQ(random->BytesLeft(), 0u);
    EXPECT_EQ(testing::FileBytes(Dir() / "COAST.SES"), byKeys);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], printedByKeys);
  }
}

TEST_F(MenuFlowTest, ALaterRunRecallsTheSessionShowsItAndAddsComments) {
  Run(std::string(kRecordedConsultation) + "8\r");
  // Stopped at the offer of a printed copy: the recalled text is on the screen.
  screen.keys.Type("n\r5\rcoast.ses\r");
  EXPECT_THROW(RunProgram(), HeadlessBackend::ScriptEnded);
  EXPECT_EQ(screen.TrimmedRow(1), "    Shall I move to the coast?");
  EXPECT_EQ(screen.TrimmedRow(3), "    " + SavedFile()->Lines[2]);
  EXPECT_EQ(screen.TrimmedRow(7), "    It looks promising.");
  EXPECT_EQ(screen.TrimmedRow(9), "");  // the next free line, as text
  EXPECT_EQ(screen.TrimmedRow(10), "10:");
  EXPECT_EQ(screen.TrimmedRow(22), "Would you like to make a printed copy now? (Y/N)");

  Run("5\rcoast.ses\r"
      "n\r"                   // no printed copy
      "7\r"                   // the received hexagram's screen, then leave it
      "Second thoughts.\r\r"  // comments go on after the stored ones; no new summary
      "coast.ses\r"           // saved again under the same name
      "n\r"
      "8\r");
  const common::Result<SessionRecord, SessionRecordFault> file = SavedFile();
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file->Lines[6], "It looks promising.");
  EXPECT_EQ(file->Lines[7], "");
  EXPECT_EQ(file->Lines[8], "Second thoughts.");
  EXPECT_EQ(file->Lines[9], "");
  EXPECT_EQ(file->Lines[10], BlankLine);
  EXPECT_EQ(file->NextSessionLine, 11);
  EXPECT_EQ(file->ReceivedHexagram, 61);
  EXPECT_EQ(printer.jobs.size(), 1u);  // only the first run printed
}

TEST_F(MenuFlowTest, ARecallGivenUpAfterAnEarlierReadingReturnsToThatReading) {
  screen.keys.Type("n\r4\rn\r7\r7\r7\r7\r7\r7\r7\r5\rq\r");
  EXPECT_THROW(RunProgram(), HeadlessBackend::ScriptEnded);
  EXPECT_EQ(screen.Text(33, 2, 12), "  1   CH'IEN");  // the earlier reading's first screen
  EXPECT_EQ(screen.Text(2, 24, 8), "OPTIONS:");
  EXPECT_EQ(screen.TrimmedRow(22), " Judgment 5 of 64");  // no offer of a printed copy
  EXPECT_TRUE(printer.jobs.empty());

  Run("4\rn\r7\r7\r7\r7\r7\r7\r7\r5\rq\r7\r8\r");  // nothing is asked after the recall
  EXPECT_TRUE(printer.jobs.empty());
}

// However a recorded consultation came about, the file it is saved in is one the recall takes
// back whole.
TEST_F(MenuFlowTest, EverySessionTheProgramSavesIsOneItRecalls) {
  const struct {
    const char* what;
    std::string keys;  // from the main menu to the name of the file
    int next;
  } cases[] = {
      {"a cast", "2\ry\rWill it?\rq7mz0k\r7\r\r", 8},
      {"six sixes under a question of four lines", "4\ry\ra\rb\rc\rd\r6\r6\r6\r6\r6\r6\r7\r\r", 11},
      {"no question, the text full of comments",
       "4\ry\r\r9\r8\r7\r6\r9\r8\r7\rcomment 6\rcomment 7\rcomment 8\rcomment 9\rcomment "
       "10\rcomment 11\rcomment 12\rcomment 13\rcomment 14\rcomment 15\rcomment 16\rcomment "
       "17\rcomment 18\rcomment 19\rcomment 20\r",
       21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Run(c.keys + "coast.ses\rn\r8\r");
    common::Result<SessionRecord, SessionRecordFault> file = SavedFile();
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->NextSessionLine, c.next);
    EXPECT_EQ(*file, SessionRecordOf(reading));

    // Recalled, extended when there is room, and saved again.
    Run("5\rcoast.ses\rn\r7\r" + std::string(c.next <= 20 ? "More.\r\r" : "") +
        "coast.ses\rn\r8\r");
    file = SavedFile();
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(*file, SessionRecordOf(reading));
    testing::WriteFileBytes(Dir() / "COAST.SES", "");
  }
}

TEST_F(MenuFlowTest, ARecallGivenUpWithoutAReadingGoesBackToTheMenu) {
  Run("5\rQ\r8\r");
  EXPECT_FALSE(reading.ReadingPresent);
  EXPECT_FALSE(reading.SessionTextPresent);
}

}  // namespace
}  // namespace changes
