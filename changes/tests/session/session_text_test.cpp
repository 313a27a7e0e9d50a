#include "session/session_text.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/console.h"
#include "screen/display.h"
#include "session/reading_summary.h"
#include "testing/session_fixture.h"

namespace changes {
namespace {

using Script = HeadlessBackend::ScriptEnded;

class SessionTextTest : public testing::SessionTest {
 protected:
  // The recorded reading with its summary (lines 3 to 5) and one comment on line 7.
  void SetUpWithComment() {
    ReadingRecord& r = reading;
    testing::SetUpRecordedReading(r);
    AppendReadingSummary(reading);
    r.SessionText[7] = "It looks promising.";
    r.NextSessionLine = 8;
  }
  std::string Slot(int i) {
    char text[8];
    // The number is padded to two places, so 9 gives " 9:" and 10 gives "10:".
    std::snprintf(text, sizeof text, "%2d:", i);
    return text;
  }
};

TEST_F(SessionTextTest, ShowsTheTextUpToTheNextLineAndNumberedSlotsAfterIt) {
  SetUpWithComment();
  con.SetBackgroundColour(kBlue);
  con.GotoXY(5, 24);
  con.Write("left over");
  ShowSessionText(con, reading);
  const ReadingRecord& r = reading;
  EXPECT_EQ(screen.TrimmedRow(1), "    Shall I move to the coast?");
  EXPECT_EQ(screen.TrimmedRow(2), "");
  // Compared untrimmed: the four leading blanks, the text and the padding must fill exactly 80
  // columns.
  EXPECT_EQ(screen.Row(3),
            "    " + r.SessionText[3] + std::string(80 - 4 - r.SessionText[3].size(), ' '));
  EXPECT_EQ(screen.TrimmedRow(4), "    " + r.SessionText[4].substr(0, 40));
  EXPECT_EQ(screen.TrimmedRow(5), "    " + r.SessionText[5]);
  EXPECT_EQ(screen.TrimmedRow(6), "");
  EXPECT_EQ(screen.TrimmedRow(7), "    It looks promising.");
  EXPECT_EQ(screen.TrimmedRow(8), "");  // the next free line itself shows as text
  for (int i = 9; i <= 20; ++i) EXPECT_EQ(screen.TrimmedRow(i), Slot(i)) << i;
  EXPECT_EQ(screen.TrimmedRow(9), " 9:");
  for (int i = 21; i <= 25; ++i) EXPECT_EQ(screen.TrimmedRow(i), "") << i;
  EXPECT_EQ(screen.Attr(5, 1), 0x1F);    // white on the background colour
  EXPECT_EQ(screen.Attr(70, 24), 0x1F);  // cleared in it
}

TEST_F(SessionTextTest, NothingHeldLeavesTheScreenAlone) {
  SetUpWithComment();
  // Both flags must be off for the call to do nothing; the next test shows that recording alone
  // still clears the screen.
  reading.SessionTextPresent = false;
  reading.RecordingSession = false;
  con.GotoXY(5, 24);
  con.Write("left over");
  ShowSessionText(con, reading);
  EXPECT_EQ(screen.TrimmedRow(24), "    left over");
  EXPECT_EQ(screen.TrimmedRow(1), "");
}

TEST_F(SessionTextTest, BeforeTheQuestionEndsOnlyTheClearedScreenIsShown) {
  SetUpWithComment();
  reading.QuestionComplete = false;
  reading.SessionTextPresent = false;  // recording alone is enough to clear
  con.Write("left over");
  ShowSessionText(con, reading);
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(screen.TrimmedRow(i), "") << i;
}

TEST_F(SessionTextTest, CommentsFillTheLinesAfterAFourLineQuestionUntilTheTextIsFull) {
  ReadingRecord& r = reading;
  testing::SetUpRecordedReading(r);
  for (int i = 1; i <= 4; ++i) r.SessionText[i] = "Question line " + std::to_string(i);
  r.NextSessionLine = 6;
  AppendReadingSummary(reading);  // lines 6 to 8
  ASSERT_EQ(r.NextSessionLine, 10);
  for (int i = 10; i <= 20; ++i) screen.keys.Type("comment " + std::to_string(i) + "\r");
  EnterComments(con, reading);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_EQ(r.NextSessionLine, 21);
  for (int i = 10; i <= 20; ++i) EXPECT_EQ(r.SessionText[i], "comment " + std::to_string(i));
  EXPECT_EQ(r.SessionText[0], "");
  // The full text once more with the heading, and no prompt.
  EXPECT_EQ(screen.TrimmedRow(20), "    comment 20");
  EXPECT_EQ(screen.TrimmedRow(22), " Enter your comments now");
  EXPECT_EQ(screen.Attr(2, 22) & 0x0F, kYellow);
  EXPECT_EQ(screen.TrimmedRow(23), "");
  // The cursor rests where the next prompt would have started.
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 23);
}

TEST_F(SessionTextTest, AnEmptyLineIsStoredCountedAndEndsTheComments) {
  SetUpWithComment();
  ReadingRecord& r = reading;
  screen.keys.Type("\r");
  EnterComments(con, reading);
  EXPECT_EQ(r.SessionText[8], "");
  EXPECT_EQ(r.NextSessionLine, 9);
  // A later round starts one line further down.
  screen.keys.Type("more");
  // The keys end before Enter, so the call throws with the prompt and the typed text still on row
  // 23.
  EXPECT_THROW(EnterComments(con, reading), Script);
  EXPECT_EQ(screen.TrimmedRow(23), "9:more");
}

TEST_F(SessionTextTest, AFullTextIsShownOnceAndAsksForNothing) {
  SetUpWithComment();
  ReadingRecord& r = reading;
  for (int i = 8; i <= 20; ++i) r.SessionText[i] = "line " + std::to_string(i);
  r.NextSessionLine = 21;
  const ReadingRecord before = r;
  EnterComments(con, reading);  // the empty key script would end the test if a line were read
  EXPECT_EQ(r.SessionText, before.SessionText);
  EXPECT_EQ(r.NextSessionLine, 21);
  EXPECT_EQ(screen.TrimmedRow(20), "    line 20");
  EXPECT_EQ(screen.TrimmedRow(22), " Enter your comments now");
}

TEST_F(SessionTextTest, ThePromptNumbersTheLineBeingEnteredAndA75CharacterCommentFits) {
  SetUpWithComment();
  const std::string comment(75, 'c');
  screen.keys.Type(comment);
  EXPECT_THROW(EnterComments(con, reading), Script);
  EXPECT_EQ(screen.TrimmedRow(8), "");  // the line being entered shows blank
  EXPECT_EQ(screen.TrimmedRow(9), " 9:");
  EXPECT_EQ(screen.TrimmedRow(22), " Enter your comments now");
  // Two columns of prompt, 75 of comment and 3 blanks make up the 80 of the row, so nothing wraps
  // onto row 24.
  EXPECT_EQ(screen.Row(23), "8:" + comment + "   ");
  EXPECT_EQ(screen.Attr(1, 23) & 0x0F, kWhite);
  EXPECT_EQ(screen.TrimmedRow(24), "");
  screen.keys.Type(comment + "\r\r");
  reading.NextSessionLine = 8;
  EnterComments(con, reading);
  EXPECT_EQ(reading.SessionText[8], comment);
  EXPECT_EQ(reading.SessionText[9], "");
  EXPECT_EQ(reading.NextSessionLine, 10);
}

TEST_F(SessionTextTest, ACommentTypedOnBeyond75CharactersIsShownAsFarAsItIsKept) {
  SetUpWithComment();
  const std::string comment(75, 'c');
  screen.keys.Type(comment + "overflow");  // seen while Enter is awaited
  EXPECT_THROW(EnterComments(con, reading), Script);
  EXPECT_EQ(screen.Row(23), "8:" + comment + "   ");
  EXPECT_EQ(screen.TrimmedRow(24), "");
  screen.keys.Type(comment + "overflow\r\r");
  EnterComments(con, reading);
  EXPECT_EQ(reading.SessionText[8], comment);
  EXPECT_EQ(reading.SessionText[9], "");
}

}  // namespace
}  // namespace changes
