#include "consult/cast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/reading_record.h"
#include "screen/console.h"
#include "screen/display.h"
#include "testing/reading_fixture.h"

namespace changes {
namespace {

using testing::BrokenGlyph;
using testing::FixtureJudgmentLine;
using testing::SolidGlyph;

class CastTest : public testing::ReadingTest {};

struct TypedCase {
  const char* values;  // the six typed values, bottom line first
  int received;
  int resulting;
  const char* number;   // as shown on row 2
  const char* chinese;  // as stored
  const char* english;
  HexagramLines receivedLines;
  HexagramLines resultingLines;
};

TEST_F(CastTest, TypedLinesGiveIndexesNamesColoursAndRows) {
  const TypedCase cases[] = {
      {"999999",
       64,
       1,
       "  1",
       "  CH'IEN",
       "       Heavenly Power",
       {3, 3, 3, 3, 3, 3},
       {2, 2, 2, 2, 2, 2}},
      {"777777",
       64,
       64,
       "  1",
       "  CH'IEN",
       "       Heavenly Power",
       {1, 1, 1, 1, 1, 1},
       {1, 1, 1, 1, 1, 1}},
      {"688888",
       1,
       2,
       "  2",
       "   K'UN",
       "       Earthly Power",
       {0, 2, 2, 2, 2, 2},
       {1, 2, 2, 2, 2, 2}},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.values);
    Reading() = ReadingRecord{};
    screen.keys.Type("n\r");
    for (const char* v = c.values; *v; ++v) screen.keys.Type(std::string(1, *v) + "\r");
    EnterHexagramLines();
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    const ReadingRecord& r = Reading();
    EXPECT_EQ(r.ReceivedHexagram, c.received);
    EXPECT_EQ(r.ResultingHexagram, c.resulting);
    EXPECT_EQ(r.ReceivedLines, c.receivedLines);
    EXPECT_EQ(r.ResultingLines, c.resultingLines);
    EXPECT_FALSE(r.RecordingSession);
    EXPECT_EQ(screen.Text(33, 2, 4 + std::string(c.chinese).size()),
              std::string(c.number) + " " + c.chinese);
    EXPECT_EQ(screen.TrimmedRow(16), std::string(24, ' ') + c.english);
    for (int line = 1; line <= 6; ++line) {
      const int row = 16 - 2 * line;
      const LineCode code = c.receivedLines[line - 1];
      const bool broken = code == 0 || code == 2;
      EXPECT_EQ(screen.TrimmedRow(row),
                std::string(24, ' ') + (broken ? BrokenGlyph() : SolidGlyph()))
          << "row " << row;
      EXPECT_EQ(screen.Attr(25, row), code == 0 || code == 3 ? 0x0E : 0x07) << "row " << row;
      EXPECT_EQ(screen.Attr(51, row), screen.Attr(25, row));
    }
    for (int j = 1; j <= 5; ++j) {
      EXPECT_EQ(screen.TrimmedRow(17 + j), " " + FixtureJudgmentLine(c.received, j));
    }
  }
}

TEST_F(CastTest, TypedAnswersCountByTheirFirstCharacterAndOthersAreAskedAgain) {
  // 7x counts as 7; 5, an empty line and a letter are asked for again; 9 and 6 follow.
  screen.keys.Type("n\r7x\r5\r\ra\r9\r6\r8\r8\r8\r");
  EnterHexagramLines();
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_EQ(Reading().ReceivedLines, (HexagramLines{1, 3, 0, 2, 2, 2}));
  EXPECT_EQ(Reading().ReceivedHexagram, 1 + 1 + 2);
  EXPECT_EQ(Reading().ResultingHexagram, 1 + 1 + 4);
  EXPECT_TRUE(Con().CursorVisible());
}

TEST_F(CastTest, CastCountsEveryPollAndAcceptsOnlyLettersAndDigits) {
  screen.keys.Type("n\r");
  screen.keys.AddKey('c', 4);    // line 1: accepted at the 5th poll, 3 + 5 = 8, code 0
  screen.keys.Type("AZ!");       // line 2: ignored keys, counted as polls 1 to 3,
  screen.keys.AddSpecial(0x48);  // a cursor key at poll 4,
  screen.keys.AddKey('a');       // then a at poll 5: 1 + 5 = 6, code 2
  screen.keys.AddKey('d');       // line 3: 4 + 1, code 1
  screen.keys.AddKey('0');       // line 4: 27 + 1, code 0
  screen.keys.AddKey('9');       // line 5: 36 + 1, code 1
  screen.keys.AddKey('z');       // line 6: 26 + 1, code 3
  CastHexagram();
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  const ReadingRecord& r = Reading();
  EXPECT_EQ(r.ReceivedLines, (HexagramLines{0, 2, 1, 0, 1, 3}));
  EXPECT_EQ(r.ResultingLines, (HexagramLines{1, 2, 1, 1, 1, 2}));
  EXPECT_EQ(r.ReceivedHexagram, 1 + 4 + 16 + 32);
  EXPECT_EQ(r.ResultingHexagram, 1 + 1 + 4 + 8 + 16);
  EXPECT_FALSE(r.ReadingRecalled);
  EXPECT_TRUE(Con().CursorVisible());
  // The prompt of row 2 gave way to the number and name; the keys were not echoed.
  EXPECT_EQ(screen.TrimmedRow(2), std::string(32, ' ') + " 53 " + "   CHIEN");
  EXPECT_EQ(screen.Attr(25, 14), 0x0E);  // changing yin line
  EXPECT_EQ(screen.Text(25, 14, 27), BrokenGlyph());
  EXPECT_EQ(screen.Attr(25, 4), 0x0E);  // changing yang line
  EXPECT_EQ(screen.Attr(25, 6), 0x07);
}

TEST(CastLineCode, SixteenBitCountWrapsWithoutFault) {
  struct Case {
    char key;
    long polls;
    LineCode code;
  } const cases[] = {
      {'c', 5, 0},         {'a', 1, 2}, {'d', 1, 1},
      {'a', 32767, 0},  // 1 + 32767 wraps to -32768, which stays negative: remainder 0
      {'b', 32767, 3},  // -32767 becomes 32767
      {'a', 32768, 3},  // the count itself wrapped to -32768
      {'9', 65536 + 5, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CastLineCode(c.key, c.polls), c.code) << c.key << " after " << c.polls;
  }
}

struct QuestionCase {
  const char* typed;
  int nextLine;
  std::vector<std::string> kept;
};

TEST_F(CastTest, QuestionEntryEndsAtQuestionMarkEmptyLineOrFourthLine) {
  const QuestionCase cases[] = {
      {"Will it rain?\r", 3, {"Will it rain?"}},
      {"\r", 2, {}},
      {"one\rtwo\rthree\rfour\r", 6, {"one", "two", "three", "four"}},
      {"one\rtwo?\r", 4, {"one", "two?"}},
      {"one\r\r", 3, {"one"}},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.typed);
    Reading() = ReadingRecord{};
    screen.keys.Type(std::string("y\r") + c.typed);
    AskToRecord();
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    const ReadingRecord& r = Reading();
    EXPECT_TRUE(r.RecordingSession);
    EXPECT_TRUE(r.SessionTextPresent);
    EXPECT_TRUE(r.QuestionComplete);
    EXPECT_EQ(r.NextSessionLine, c.nextLine);
    for (int i = 1; i <= 20; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - 1);
      EXPECT_EQ(r.SessionText[i], k < c.kept.size() ? c.kept[k] : BlankLine) << i;
    }
    EXPECT_EQ(screen.TrimmedRow(1), "");  // cleared at the end
  }
}

TEST_F(CastTest, QuestionScreenLayout) {
  // Seen at the moment the second line is asked for: the script ends there.
  screen.keys.Type("y\rWhat now\r");
  EXPECT_THROW(AskToRecord(), HeadlessBackend::ScriptEnded);
  EXPECT_EQ(screen.TrimmedRow(1), "         Please enter your question now.");
  EXPECT_EQ(screen.Attr(10, 1), 0x0E);
  EXPECT_EQ(screen.TrimmedRow(2), "1:What now");
  EXPECT_EQ(screen.Attr(1, 2), 0x0F);
  EXPECT_EQ(screen.TrimmedRow(3), "2:");
}

TEST_F(CastTest, TheSixthLineIsSeenBeforeTheJudgmentIsRead) {
  std::vector<ScreenFrame> shown;
  screen.keys.OnPresent = [&shown](const ScreenFrame& frame) { shown.push_back(frame); };
  screen.keys.Type("n\r7\r7\r7\r7\r7\r9\r");
  EnterHexagramLines();
  screen.keys.OnPresent = nullptr;
  // The frame on the terminal while JUDGES.DAT is looked up: all six lines, the top one on row
  // 4, and neither the name nor the judgment yet.
  const auto waitingForTheFile = [](const ScreenFrame& frame) {
    for (int row = 4; row <= 14; row += 2) {
      if (frame.At(25, row).ch != 0xDB) return false;
    }
    return frame.At(35, 2).ch == ' ' && frame.At(2, 18).ch == ' ';
  };
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(), waitingForTheFile), 1);
  EXPECT_NE(Con().CellAt(2, 18).ch, ' ');  // and then the judgment
}

TEST_F(CastTest, AQuestionLineIsShownAsFarAsItIsKept) {
  screen.keys.Type("y\r" + std::string(83, 'w'));  // seen while Enter is awaited
  EXPECT_THROW(AskToRecord(), HeadlessBackend::ScriptEnded);
  EXPECT_EQ(screen.Row(2), "1:" + std::string(75, 'w') + "   ");
  EXPECT_EQ(screen.TrimmedRow(3), "");
  screen.keys.Type("y\r" + std::string(83, 'w') + "\r\r");
  AskToRecord();
  EXPECT_EQ(Reading().SessionText[1], std::string(75, 'w'));
  EXPECT_EQ(Reading().NextSessionLine, 3);
}

TEST_F(CastTest, AnsweringNoKeepsTheSessionTextAndClearsTheScreen) {
  Reading().SessionText[1] = "an earlier question?";
  Reading().NextSessionLine = 3;
  screen.keys.Type("n\r");
  AskToRecord();
  EXPECT_FALSE(Reading().RecordingSession);
  EXPECT_EQ(Reading().SessionText[1], "an earlier question?");
  EXPECT_EQ(Reading().NextSessionLine, 3);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
}

}  // namespace
}  // namespace changes
