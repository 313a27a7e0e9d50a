// What a consultation gives the journal, and the one line a journal fault leaves on a screen
// that is otherwise unchanged.
#include "consult/consultation_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/reading_record.h"
#include "screen/console.h"
#include "screen/display.h"
#include "session/reading_summary.h"
#include "testing/headless_console.h"
#include "testing/recording_journal_sink.h"
#include "testing/session_workspace.h"

namespace changes {
namespace {

// The recorded reading of the session tests (question "Shall I move to the coast?", lines 6 8
// 7 9 9 7) with its summary and two comments, the second ended by the empty line.
ReadingRecord Ended() {
  ReadingRecord r;
  testing::SetUpRecordedReading(r);
  const auto summary =
      ReadingSummaryLines(r.ReceivedLines, r.ReceivedHexagram, r.ResultingHexagram);
  // With a one-line question in slot 1 the summary starts at slot 3, two past the question's last
  // line; a longer question pushes it down.
  for (int i = 0; i < 3; ++i) r.SessionText[3 + i] = summary[static_cast<std::size_t>(i)];
  r.SessionText[7] = "It looks promising.";
  r.SessionText[8] = "Wait for spring.";
  r.SessionText[9] = "";
  // One past the last slot in use, so the empty line in slot 9 is counted.
  r.NextSessionLine = 10;
  r.RecordingSession = true;
  return r;
}

// Builds the entry for the one set of lines used here, with King Wen numbers for the hexagrams.
// From the bottom, 6 8 7 9 9 7 is two yin and four yang, mountain below heaven, 33; the 6 and both
// 9s change, giving fire below mountain, 22. The session name keeps its default, so a test that
// expects one sets it afterwards.
JournalEntry Expected(std::vector<std::string> question, std::vector<std::string> comments,
                      std::string method = "keys") {
  JournalEntry entry;
  entry.method = std::move(method);
  entry.question = std::move(question);
  entry.lines = {6, 8, 7, 9, 9, 7};
  entry.received = 33;
  entry.resulting = 22;
  entry.comments = std::move(comments);
  entry.recorded = !entry.question.empty() || !entry.comments.empty();  // as every reading here
  return entry;
}

// The last argument outweighs the record's own flag: Ended() has RecordingSession set, yet with
// false neither question nor comments are expected.
TEST(JournalEntryOf, TheQuestionAndCommentsOfARecordedReadingAndNoTextOtherwise) {
  ReadingRecord asked;
  testing::SetUpRecordedReading(asked);
  asked.RecordingSession = true;
  EXPECT_EQ(JournalEntryOf(asked, "keys", true), Expected({"Shall I move to the coast?"}, {}));
  EXPECT_EQ(JournalEntryOf(Ended(), "coins", true),
            Expected({"Shall I move to the coast?"}, {"It looks promising.", "Wait for spring."},
                     "coins"));
  // Answered N: the text of an earlier session is still held, and none of it is this one's.
  EXPECT_EQ(JournalEntryOf(Ended(), "typed", false), Expected({}, {}, "typed"));

  // A question of four lines fills slots 1 to 4, so the summary and comments sit three slots
  // further down than in Ended().
  ReadingRecord four = Ended();
  four.SessionText[1] = "Shall I move";
  four.SessionText[2] = "to the coast";
  four.SessionText[3] = "or stay";
  four.SessionText[4] = "in the city?";
  four.SessionText[5] = BlankLine;
  const auto summary =
      ReadingSummaryLines(four.ReceivedLines, four.ReceivedHexagram, four.ResultingHexagram);
  // Slots 6 to 8 take the summary, overwriting the comments that Ended() left in 7 and 8.
  for (int i = 0; i < 3; ++i) four.SessionText[6 + i] = summary[static_cast<std::size_t>(i)];
  four.SessionText[9] = BlankLine;
  four.SessionText[10] = "Caf\u00E9 by the sea.";
  four.NextSessionLine = 12;
  EXPECT_EQ(JournalEntryOf(four, "yarrow", true),
            Expected({"Shall I move", "to the coast", "or stay", "in the city?"},
                     {"Caf\u00e9 by the sea."}, "yarrow"));
}

// Gives each test a screen on which a stray write shows: rows 1 to 22 each hold their own letter,
// from B to W, and the rest are blank. The journal under test is a local of the test body, so the
// sink it points to outlives it.
class ConsultationJournalTest : public ::testing::Test {
 protected:
  // The screen a reading leaves, its rows 23 and 24 free.
  ConsultationJournalTest() {
    screen.con.SetTextColour(kLightGray);
    for (int row = 1; row <= 22; ++row) {
      screen.con.GotoXY(1, row);
      screen.con.Write(std::string(80, static_cast<char>('A' + row % 26)));
    }
    // White differs from the prompts' yellow, so a test can tell whether a fault line changed the
    // current colour.
    screen.con.SetTextColour(kWhite);
  }
  // Every row but `row` is as the constructor left it.
  void ExpectOnlyRowChanged(int row) const {
    // Passing 0 exempts no row, which checks that the whole screen kept its text. Colours are not
    // compared.
    for (int r = 1; r <= 25; ++r) {
      if (r == row) continue;
      EXPECT_EQ(screen.Row(r),
                r <= 22 ? std::string(80, static_cast<char>('A' + r % 26)) : std::string(80, ' '))
          << "row " << r;
    }
  }
  HeadlessConsole screen;
  testing::RecordingJournalSink sink;
};

TEST_F(ConsultationJournalTest, ARecordedConsultationIsAddedAtItsHexagramAndCompletedAtItsEnd) {
  ConsultationJournal journal(&sink);
  ReadingRecord r;
  testing::SetUpRecordedReading(r);
  r.RecordingSession = true;
  journal.Reached(screen.con, r, "keys");
  ASSERT_EQ(sink.added, (std::vector<JournalEntry>{Expected({"Shall I move to the coast?"}, {})}));
  EXPECT_TRUE(screen.keys.Presents() > 0) << "the frame is shown before the entry is added";
  ExpectOnlyRowChanged(0);

  // Stands for the consultation going on after its hexagram: the same reading, now with summary
  // and comments.
  r = Ended();
  journal.CommentsBegin(r);
  // Slot 0 carries the session's file name, set before Ended, which hands it to the sink.
  r.SessionText[0] = "COAST.SES";
  journal.Ended(screen.con, r, true);
  // The completion brings only what came after the hexagram, the comments and the file name; the
  // question went in with the entry.
  EXPECT_EQ(sink.completed, (std::vector<testing::RecordingJournalSink::Completion>{
                                {1, {"It looks promising.", "Wait for spring."}, "COAST.SES"}}));
  // The same reading ended again (a return to it) has nothing left to complete.
  journal.Ended(screen.con, r, false);
  EXPECT_EQ(sink.completed.size(), 1u);
  EXPECT_EQ(sink.added.size(), 1u);
}

TEST_F(ConsultationJournalTest, AnUnrecordedConsultationIsDatedOnlyAndNeverCompleted) {
  ConsultationJournal journal(&sink);
  ReadingRecord r = Ended();
  // The question and comments stay in the record, so the entry expected below shows that they are
  // held back.
  r.RecordingSession = false;
  journal.Reached(screen.con, r, "typed");
  EXPECT_EQ(sink.added, (std::vector<JournalEntry>{Expected({}, {}, "typed")}));
  // A recalled session ending later is no completion of it.
  r.RecordingSession = true;
  r.ReadingRecalled = true;
  journal.CommentsBegin(r);
  journal.Ended(screen.con, r, true);
  EXPECT_TRUE(sink.completed.empty());
}

// Slots filled between CommentsBegin and Ended decide the outcome, so CommentsBegin has to come
// before each round of new text.
TEST_F(ConsultationJournalTest, ARecalledSessionIsAddedWhenCommentsWereAddedToIt) {
  ConsultationJournal journal(&sink);
  ReadingRecord r = Ended();
  r.ReadingRecalled = true;
  journal.CommentsBegin(r);
  r.SessionText[10] = "";  // only the empty line that ends the comments
  r.NextSessionLine = 11;
  journal.Ended(screen.con, r, true);
  EXPECT_TRUE(sink.added.empty());

  // The second round starts at slot 11. One new comment is enough, and the entry then carries the
  // earlier comments too, without the empty lines in slots 9, 10 and 12.
  journal.CommentsBegin(r);
  r.SessionText[11] = "Spring came.";
  r.SessionText[12] = "";
  r.NextSessionLine = 13;
  r.SessionText[0] = "COAST2.SES";
  journal.Ended(screen.con, r, true);
  JournalEntry entry =
      Expected({"Shall I move to the coast?"},
               {"It looks promising.", "Wait for spring.", "Spring came."}, "recalled");
  entry.session = "COAST2.SES";
  EXPECT_EQ(sink.added, (std::vector<JournalEntry>{entry}));
}

TEST_F(ConsultationJournalTest, AFaultIsOneLineInThePromptsColourOnAFreeRow) {
  // The screen wording follows the kind of fault; the database's own message does not appear in
  // it.
  sink.fault = JournalError{JournalFault::kLocked, "database is locked"};
  ConsultationJournal journal(&sink);
  ReadingRecord r = Ended();
  journal.Reached(screen.con, r, "keys");
  const std::string line = "Not recorded in the journal: another program holds it locked";
  EXPECT_EQ(screen.TrimmedRow(ConsultationJournal::kReachedRow), " " + line);
  // The text starts at column 2 after one blank; its 60 characters fill columns 2 to 61.
  for (int column = 2; column <= 1 + static_cast<int>(line.size()); ++column) {
    EXPECT_EQ(screen.Attr(column, ConsultationJournal::kReachedRow), 0x0E) << column;
  }
  ExpectOnlyRowChanged(ConsultationJournal::kReachedRow);
  // The colour stays yellow after the message instead of returning to the white set by the
  // constructor.
  EXPECT_EQ(screen.con.TextAttr(), 0x0E);

  // Blanks the row again, so that the second message is compared with the screen the constructor
  // left.
  screen.con.GotoXY(1, ConsultationJournal::kReachedRow);
  screen.con.SetTextColour(kWhite);
  screen.con.ClearToEndOfRow();
  sink.fault = JournalError{JournalFault::kDiskFull, "database or disk is full"};
  // As a recalled session with a new comment, the reading is added at its end, which brings the
  // second fault to the other row.
  r.ReadingRecalled = true;
  journal.CommentsBegin(r);
  r.SessionText[10] = "One more.";
  r.NextSessionLine = 11;
  journal.Ended(screen.con, r, true);
  EXPECT_EQ(screen.TrimmedRow(ConsultationJournal::kEndedRow),
            " Not recorded in the journal: the disk is full");
  ExpectOnlyRowChanged(ConsultationJournal::kEndedRow);
}

// Ended takes no method, so the "yarrow" in the late entry must have been kept from Reached,
// although that call failed.
TEST_F(ConsultationJournalTest, ARecordedConsultationNotAddedAtItsHexagramIsAddedWholeAtItsEnd) {
  ConsultationJournal journal(&sink);
  ReadingRecord r;
  testing::SetUpRecordedReading(r);
  sink.fault = JournalError{JournalFault::kLocked, "database is locked"};
  journal.Reached(screen.con, r, "yarrow");
  sink.fault.reset();
  r = Ended();
  journal.CommentsBegin(r);
  r.SessionText[0] = "COAST.SES";
  journal.Ended(screen.con, r, true);
  JournalEntry entry = Expected({"Shall I move to the coast?"},
                                {"It looks promising.", "Wait for spring."}, "yarrow");
  entry.session = "COAST.SES";
  EXPECT_EQ(sink.added, (std::vector<JournalEntry>{entry}));
  // The late entry already holds the comments and file name, leaving nothing to complete.
  EXPECT_TRUE(sink.completed.empty());
  EXPECT_EQ(screen.TrimmedRow(ConsultationJournal::kEndedRow), "");
  // Once only.
  journal.Ended(screen.con, r, true);
  EXPECT_EQ(sink.added.size(), 1u);
}

TEST_F(ConsultationJournalTest, WithoutASinkNothingIsShownOrAdded) {
  ConsultationJournal journal(nullptr);
  // Counted after the fixture has drawn its rows, so only frames shown by the journal calls could
  // raise it.
  const int frames = screen.keys.Presents();
  ReadingRecord r = Ended();
  journal.Reached(screen.con, r, "keys");
  journal.CommentsBegin(r);
  journal.Ended(screen.con, r, true);
  EXPECT_EQ(screen.keys.Presents(), frames) << "no frame shown that would not be shown anyway";
  ExpectOnlyRowChanged(0);
}

}  // namespace
}  // namespace changes
