#include "consult/cast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "consult/reading_screens.h"
#include "model/reading_record.h"
#include "screen/console.h"
#include "screen/display.h"
#include "testing/reading_fixture.h"
#include "testing/scripted_random_source.h"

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
    reading = ReadingRecord{};
    screen.keys.Type("n\r");
    for (const char* v = c.values; *v; ++v) screen.keys.Type(std::string(1, *v) + "\r");
    EnterHexagramLines(con, reading);
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    const ReadingRecord& r = reading;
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
  EnterHexagramLines(con, reading);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_EQ(reading.ReceivedLines, (HexagramLines{1, 3, 0, 2, 2, 2}));
  EXPECT_EQ(reading.ReceivedHexagram, 1 + 1 + 2);
  EXPECT_EQ(reading.ResultingHexagram, 1 + 1 + 4);
  EXPECT_TRUE(con.CursorVisible());
}

// A long answer to the line number question runs on into rows 3 and 4 (where the top line is
// drawn): nothing of it stays there when the question is asked again, nor on the hexagram's
// screen.
TEST_F(CastTest, ALongAnswerToTheLineNumberLeavesNoTail) {
  for (const char* where : {"first", "last"}) {
    SCOPED_TRACE(std::string("at the ") + where + " line");
    reading = ReadingRecord{};
    const std::string junk = std::string(127, 'z') + "\r";
    const std::string five = "7\r7\r7\r7\r7\r";
    screen.keys.Type(where == std::string("first") ? "n\r" + junk + five + "7\r"
                                                   : "n\r" + five + junk + "7\r");
    std::vector<std::string> rowsThreeAndFour;  // as each question is shown
    screen.keys.OnPresent = [&](const ScreenFrame&) {
      if (screen.TrimmedRow(2) == "       Enter the Line number (6,7,8,9):") {
        rowsThreeAndFour.push_back(screen.TrimmedRow(3) + "|" + screen.TrimmedRow(4));
      }
    };
    EnterHexagramLines(con, reading);
    screen.keys.OnPresent = nullptr;
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    EXPECT_EQ(reading.ReceivedHexagram, 64);
    EXPECT_EQ(rowsThreeAndFour, std::vector<std::string>(7, "|")) << screen.Dump();
    EXPECT_EQ(screen.TrimmedRow(3), "");
    EXPECT_EQ(screen.Text(1, 4, 24), std::string(24, ' '));
    EXPECT_EQ(screen.Text(25, 4, 27), SolidGlyph());
  }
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
  EXPECT_TRUE(CastHexagram(con, reading).ok());
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  const ReadingRecord& r = reading;
  EXPECT_EQ(r.ReceivedLines, (HexagramLines{0, 2, 1, 0, 1, 3}));
  EXPECT_EQ(r.ResultingLines, (HexagramLines{1, 2, 1, 1, 1, 2}));
  EXPECT_EQ(r.ReceivedHexagram, 1 + 4 + 16 + 32);
  EXPECT_EQ(r.ResultingHexagram, 1 + 1 + 4 + 8 + 16);
  EXPECT_FALSE(r.ReadingRecalled);
  EXPECT_TRUE(con.CursorVisible());
  // The prompt of row 2 gave way to the number and name; the keys were not echoed.
  EXPECT_EQ(screen.TrimmedRow(2), std::string(32, ' ') + " 53 " + "   CHIEN");
  EXPECT_EQ(screen.Attr(25, 14), 0x0E);  // changing yin line
  EXPECT_EQ(screen.Text(25, 14, 27), BrokenGlyph());
  EXPECT_EQ(screen.Attr(25, 4), 0x0E);  // changing yang line
  EXPECT_EQ(screen.Attr(25, 6), 0x07);
}

// The cast sleeps until each key comes: a key that comes only after a million polls' time is
// waited for with a handful of polls, and that time counts in its line.
TEST_F(CastTest, TheCastSleepsUntilAKeyComesAndCountsHowLongItWaited) {
  screen.keys.Type("n\r");
  screen.keys.AddKey('a', 1'000'003);  // read 1,000,004 ns into the wait: code 1
  screen.keys.AddSpecial(0x30);        // Alt+B, Alt+N and Alt+M are the bytes of 0, 1 and 2:
  screen.keys.AddSpecial(0x31);        // passed over like every special key,
  screen.keys.AddSpecial(0x32);
  screen.keys.Type("bcdef");
  const long before = screen.keys.Polls();
  EXPECT_TRUE(CastHexagram(con, reading).ok());
  EXPECT_LE(screen.keys.Polls() - before, 6 + 3 + 10);
  EXPECT_EQ(reading.ReceivedLines[0], 1);
  // b after the three special keys: 2 + 4 = 6, code 2; c, d, e, f each at once.
  EXPECT_EQ(reading.ReceivedLines, (HexagramLines{1, 2, 0, 1, 2, 3}));
}

// Keys that arrive together (typed ahead, pasted) are read at once, one after the other: by the
// monotonic clock each still waited a time of its own, so the casts differ.
TEST_F(CastTest, KeysThatArriveTogetherStillGiveLinesThatDiffer) {
  screen.keys.clock = [] { return std::chrono::steady_clock::now().time_since_epoch(); };
  std::vector<HexagramLines> casts;
  for (int k = 0; k < 16; ++k) {
    reading = ReadingRecord{};
    screen.keys.Type("n\rabcdef");
    EXPECT_TRUE(CastHexagram(con, reading).ok());
    casts.push_back(reading.ReceivedLines);
  }
  // The same six lines sixteen times by chance: once in 2^180.
  EXPECT_NE(std::count(casts.begin(), casts.end(), casts[0]), 16);
}

// A clock that ticks in whole microseconds (or coarser) still gives every count modulo 4, about
// equally often; below 1024 ns the count is the nanoseconds.
TEST(WaitCount, EveryResidueFromAClockOfCoarseTicks) {
  for (long ns : {0L, 1L, 5L, 1023L}) EXPECT_EQ(WaitCount(std::chrono::nanoseconds(ns)), ns);
  for (long tick : {1'000L, 1'000'000L, 15'625'000L}) {  // microseconds, milliseconds, 64 Hz
    std::array<int, 4> seen{};
    for (long k = 0; k < 4000; ++k) ++seen[WaitCount(std::chrono::nanoseconds(k * tick)) % 4];
    for (int residue = 0; residue < 4; ++residue) {
      EXPECT_GT(seen[residue], 800) << "tick " << tick << " residue " << residue;
    }
  }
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

// Bytes of the random source for the line codes 2, 3, 0, 1, 2, 3 (the values 8, 9, 6, 7, 8,
// 9): by coins the number of set bits among bits 0 to 2, by yarrow bits 0-1 (either set)
// plus bit 2 plus bit 3. A cast by keys of "abcdef", each key at its first poll, gives them too.
constexpr std::uint8_t kCoinsBytes[] = {0x03, 0x07, 0x00, 0x01, 0x05, 0x07};
constexpr std::uint8_t kYarrowBytes[] = {0x0B, 0x0D, 0x00, 0x08, 0x0C, 0x0F};
const HexagramLines kLinesOfAbcdef = {2, 3, 0, 1, 2, 3};

TEST_F(CastTest, CoinsAndYarrowDrawEachLineFromTheSourceAtEachAcceptedKey) {
  struct Case {
    CastMethod method;
    ScriptedRandomSource random;
    HexagramLines lines;
  } cases[] = {
      // Bits above the method's own do not count: 0xFB has two heads, 0x08 none.
      {CastMethod::kCoins, {0x07, 0x04, 0x06, 0xFB, 0x08, 0x02}, {3, 1, 2, 2, 0, 1}},
      {CastMethod::kYarrow, {0x0D, 0x02, 0x0B, 0x0C, 0xF0, 0x08}, {3, 1, 2, 2, 0, 1}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    reading = ReadingRecord{};
    // The keys of the keys test above: their poll counts and positions would give other lines.
    screen.keys.Type("n\r");
    screen.keys.AddKey('c', 4);
    screen.keys.Type("AZ!");  // ignored keys draw nothing
    screen.keys.AddSpecial(0x48);
    screen.keys.AddKey('a');
    screen.keys.AddKey('d');
    screen.keys.AddKey('0');
    screen.keys.AddKey('9');
    screen.keys.AddKey('z');
    EXPECT_TRUE(CastHexagram(con, reading, CastSettings{c.method, &c.random}).ok());
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    EXPECT_EQ(c.random.BytesLeft(), 0u);  // one byte for each of the six lines
    const ReadingRecord& r = reading;
    EXPECT_EQ(r.ReceivedLines, c.lines);
    EXPECT_EQ(r.ResultingLines, (HexagramLines{2, 1, 2, 2, 1, 1}));
    EXPECT_EQ(r.ReceivedHexagram, 1 + 1 + 2 + 32);
    EXPECT_EQ(r.ResultingHexagram, 1 + 2 + 16 + 32);
    EXPECT_TRUE(con.CursorVisible());
  }
}

TEST_F(CastTest, RowThreeNamesTheDrawingMethodWhileTheLinesAreCast) {
  struct Case {
    CastMethod method;
    const char* line;  // on row 3 from column 6; nothing for keys
  } const cases[] = {
      {CastMethod::kKeys, ""},
      {CastMethod::kCoins, "Three coins are tossed at each key press."},
      {CastMethod::kYarrow, "The yarrow stalks are counted at each key press."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptedRandomSource random{kYarrowBytes[0], kYarrowBytes[1]};
    con.Reset();
    con.SetTextColour(kYellow);  // as the main menu leaves it
    // Two lines cast; the script ends while the third is waited for.
    screen.keys.Type("n\rab");
    EXPECT_THROW(static_cast<void>(CastHexagram(con, reading, CastSettings{c.method, &random})),
                 HeadlessBackend::ScriptEnded);
    const ScreenFrame& shown = screen.keys.Shown();
    auto row = [&shown](int r) {
      std::string text;
      for (int column = 1; column <= kScreenColumns; ++column) {
        text += static_cast<char>(shown.At(column, r).ch);
      }
      return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(row(2), "     Press a letter or number to select a Line in your Hexagram");
    EXPECT_EQ(row(3), c.line[0] == '\0' ? "" : std::string(5, ' ') + c.line);
    for (int column = 1; column <= kScreenColumns; ++column) {
      EXPECT_EQ(shown.At(column, 3).attr, 0x0E) << column;  // the prompt's yellow on black
    }
    EXPECT_EQ(row(14).substr(24, 12), std::string(12, '\xDB'));  // the two lines cast
    EXPECT_EQ(row(12).substr(24, 12), std::string(12, '\xDB'));
    for (int r : {1, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16}) EXPECT_EQ(row(r), "") << r;
    EXPECT_FALSE(shown.cursorVisible);
  }
}

TEST_F(CastTest, TheHexagramScreenIsTheSameWhicheverMethodCastIt) {
  // Unrecorded on black; recorded on blue, where the question entry left row 3 in white.
  const struct {
    const char* answer;
    int background;
  } starts[] = {{"n\r", kBlack}, {"y\rWill it rain?\r", kBlue}};
  for (const auto& start : starts) {
    SCOPED_TRACE(start.answer);
    // A cast from a fresh screen and reading, by `settings`.
    auto cast = [&](const CastSettings& settings) {
      con.Reset();
      con.Display() = DisplayState{};
      reading = ReadingRecord{};
      con.SetBackgroundColour(start.background);
      con.SetTextColour(kYellow);
      screen.keys.Type(std::string(start.answer) + "abcdef");
      EXPECT_TRUE(CastHexagram(con, reading, settings).ok());
      EXPECT_EQ(screen.keys.KeysLeft(), 0u);
      EXPECT_EQ(reading.ReceivedLines, kLinesOfAbcdef);
      return std::pair{con.Frame(), screen.Dump()};
    };
    const auto byKeys = cast(CastSettings{});
    EXPECT_EQ(screen.TrimmedRow(18), " " + FixtureJudgmentLine(43, 1));
    ScriptedRandomSource coins{kCoinsBytes[0], kCoinsBytes[1], kCoinsBytes[2],
                               kCoinsBytes[3], kCoinsBytes[4], kCoinsBytes[5]};
    ScriptedRandomSource yarrow{kYarrowBytes[0], kYarrowBytes[1], kYarrowBytes[2],
                                kYarrowBytes[3], kYarrowBytes[4], kYarrowBytes[5]};
    for (const CastSettings& settings :
         {CastSettings{CastMethod::kCoins, &coins}, CastSettings{CastMethod::kYarrow, &yarrow}}) {
      const auto drawn = cast(settings);
      EXPECT_TRUE(drawn.first == byKeys.first) << "by keys:\n"
                                               << byKeys.second << "drawn:\n"
                                               << drawn.second;
    }
  }
}

TEST(CastSettings, DrawingWithoutASourceIsRefusedBeforeAnythingHappens) {
  HeadlessConsole screen;
  Console& con = screen.con;
  ReadingRecord reading;
  for (CastMethod method : {CastMethod::kCoins, CastMethod::kYarrow}) {
    EXPECT_THROW(static_cast<void>(CastHexagram(con, reading, CastSettings{method, nullptr})),
                 std::invalid_argument);
  }
  EXPECT_TRUE(con.Frame() == ScreenFrame{});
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
      // In any script, kept as typed; a full-width question mark ends the question too, and any
      // other last character does not (each once stood as '?').
      {"\u6211\u5E94\u8BE5\u6362\u5DE5\u4F5C\u5417\uFF1F\r", 3,
       {"\u6211\u5E94\u8BE5\u6362\u5DE5\u4F5C\u5417\uFF1F"}},
      {"\u642C\u5BB6\r\u5230\u6D77\u8FB9\r\u597D\u5417\uFF1F\r", 5,
       {"\u642C\u5BB6", "\u5230\u6D77\u8FB9", "\u597D\u5417\uFF1F"}},
      {"S\u00E3o\r\u0398\u03B1 \u03C0\u03AC\u03C9;\r\u6587\r\u2603\r", 6,
       {"S\u00E3o", "\u0398\u03B1 \u03C0\u03AC\u03C9;", "\u6587", "\u2603"}},
      {"\uFF1F\u6587\r\r", 3, {"\uFF1F\u6587"}},
      // The question marks of Arabic (Persian, Urdu) and of Greek end it as well.
      {"\u0647\u0644 \u0623\u0646\u062A\u0642\u0644\u061F\r", 3,
       {"\u0647\u0644 \u0623\u0646\u062A\u0642\u0644\u061F"}},
      {"\u0398\u03B1 \u03C0\u03AC\u03C9\u037E\r", 3, {"\u0398\u03B1 \u03C0\u03AC\u03C9\u037E"}},
      {"\u061F\u0644\r\r", 3, {"\u061F\u0644"}},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.typed);
    reading = ReadingRecord{};
    screen.keys.Type(std::string("y\r") + c.typed);
    AskToRecord(con, reading);
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    const ReadingRecord& r = reading;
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

// Without colour a changing line looks like the others: its traditional mark stands after it,
// a x for a six and a o for a nine, on the cast's screen and each time the hexagram is drawn.
TEST_F(CastTest, WithoutColourEachChangingLineHasItsMarkBesideIt) {
  for (const bool colour : {false, true}) {
    SCOPED_TRACE(colour ? "colour" : "no colour");
    HeadlessConsole plain;
    plain.keys.showsColour = colour;
    ReadingRecord r;
    plain.keys.Type("n\r6\r7\r8\r9\r9\r7\r");
    EnterHexagramLines(plain.con, r);
    auto expectMarks = [&](const HexagramLines& lines) {
      for (int line = 1; line <= 6; ++line) {
        const int row = 16 - 2 * line;
        const LineCode code = lines[line - 1];
        const std::string glyph = code == 0 || code == 2 ? BrokenGlyph() : SolidGlyph();
        std::string mark;
        if (!colour && code == 0) mark = " \u00D7";
        if (!colour && code == 3) mark = " \u25CB";
        EXPECT_EQ(plain.ShownRow(row), std::string(24, ' ') + common::Cp437ToUtf8(glyph) + mark)
            << "line " << line;
        EXPECT_EQ(plain.Attr(53, row), mark.empty() ? plain.Attr(53, 3) : plain.Attr(25, row));
      }
    };
    expectMarks(r.ReceivedLines);
    ShowHexagramScreen(plain.con, r, r.ReceivedLines, r.ReceivedHexagram);
    expectMarks(r.ReceivedLines);
    // The hexagram the lines lead to changes no line: no marks.
    ShowHexagramScreen(plain.con, r, r.ResultingLines, r.ResultingHexagram);
    expectMarks(r.ResultingLines);
  }
  EXPECT_EQ(ChangingLineMark(1), "");
  EXPECT_EQ(ChangingLineMark(2), "");
}

TEST_F(CastTest, QuestionScreenLayout) {
  // Seen at the moment the second line is asked for: the script ends there.
  screen.keys.Type("y\rWhat now\r");
  EXPECT_THROW(AskToRecord(con, reading), HeadlessBackend::ScriptEnded);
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
  EnterHexagramLines(con, reading);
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
  EXPECT_NE(con.CellAt(2, 18).ch, ' ');  // and then the judgment
}

TEST_F(CastTest, AQuestionLineIsShownAsFarAsItIsKept) {
  screen.keys.Type("y\r" + std::string(83, 'w'));  // seen while Enter is awaited
  EXPECT_THROW(AskToRecord(con, reading), HeadlessBackend::ScriptEnded);
  EXPECT_EQ(screen.Row(2), "1:" + std::string(75, 'w') + "   ");
  EXPECT_EQ(screen.TrimmedRow(3), "");
  screen.keys.Type("y\r" + std::string(83, 'w') + "\r\r");
  AskToRecord(con, reading);
  EXPECT_EQ(reading.SessionText[1], std::string(75, 'w'));
  EXPECT_EQ(reading.NextSessionLine, 3);
}

TEST_F(CastTest, AnsweringNoKeepsTheSessionTextAndClearsTheScreen) {
  reading.SessionText[1] = "an earlier question?";
  reading.NextSessionLine = 3;
  screen.keys.Type("n\r");
  AskToRecord(con, reading);
  EXPECT_FALSE(reading.RecordingSession);
  EXPECT_EQ(reading.SessionText[1], "an earlier question?");
  EXPECT_EQ(reading.NextSessionLine, 3);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
}

}  // namespace
}  // namespace changes
