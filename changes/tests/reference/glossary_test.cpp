#include "reference/glossary.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "consult/cast.h"
#include "consult/reading_screens.h"
#include "model/glossary_tables.h"
#include "model/reading_record.h"
#include "screen/console.h"
#include "screen/disk_trouble.h"
#include "screen/display.h"
#include "testing/reading_fixture.h"

namespace changes {
namespace {

using testing::FixtureGlossaryLine;

// What the window shows after one entry, looked at when the dialogue next waits.
struct LookupCase {
  const char* typed;
  int record;         // the definition shown, or 0
  bool list = false;  // the word list was shown instead
};

// Keys that each end one pause: a pause discards what is typed ahead, so each arrives late.
void AddPauseKeys(HeadlessConsole& screen, int count) {
  for (int i = 0; i < count; ++i) screen.keys.AddKey(' ', 1);
}

std::string NotFound(const std::string& entry) {
  return "\"" + entry + "\" does not have a special definition.";
}

TEST(GlossaryLookUp, EntriesFormKeysAsTheTableDecides) {
  const std::string longEntry = "a phrase that is not in the table at all";  // 40 characters
  ASSERT_EQ(longEntry.size(), 40u);
  const LookupCase cases[] = {
      {"truly", 85},          {"truly great", 85}, {"great", 0},     {"dangerously", 19},
      {"GRANTS", 45},         {"actions", 0},      {" best", 6},     {"best", 6},
      {"  Tao  ", 79},
      {"humility", 41},       {"HUMILITY", 41},    {"chun-tzu", 15}, {"Ch\u00FCn-Tzu", 15},
      {"?", 0, true},         {"?   ", 0, true},   {"?a", 0},        {"Tavrel", 80},
      {longEntry.c_str(), 0},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    testing::DataDir data("glossary_lookup");
    HeadlessConsole screen;
    Console& con = screen.con;
    screen.keys.Type(std::string("u\r") + c.typed + "\r");
    if (c.list) AddPauseKeys(screen, 3);
    EXPECT_THROW(OpenGlossaryWindow(con), HeadlessBackend::ScriptEnded);
    // The window: frame (2,2)-(74,12), inside columns 3-73, rows 3-11.
    EXPECT_EQ(screen.Char(2, 2), 0xC9);
    EXPECT_EQ(screen.Char(74, 12), 0xBC);
    EXPECT_EQ(con.WindowLeft(), 3);
    EXPECT_EQ(con.WindowTop(), 3);
    const std::string question = "      Would you like to check another? (Y/N) ";
    if (c.list) {
      // Back at the prompt at once, on a cleared window, without the title.
      EXPECT_EQ(screen.Text(9, 9, 39), "Enter the Word or Phrase to be checked:");
      EXPECT_EQ(screen.Text(3, 4, 71), std::string(71, ' '));
      EXPECT_EQ(screen.Text(11, 10, question.size()), std::string(question.size(), ' '));
    } else if (c.record) {
      for (int i = 1; i <= 7; ++i) {
        const std::string line = FixtureGlossaryLine(c.record, i);
        EXPECT_EQ(screen.Text(4, 2 + i, static_cast<int>(line.size()) + 1), line + " ");
      }
      EXPECT_EQ(screen.Text(11, 10, question.size()), question);
      EXPECT_EQ(screen.Attr(11, 10), 0x0E);
    } else {
      const std::string message = NotFound(c.typed);
      if (message.size() <= 66) {
        EXPECT_EQ(screen.Text(8, 9, message.size()), message);
        EXPECT_EQ(screen.Text(11, 10, question.size()), question);
      } else {
        // Wraps at the window's right edge onto row 8, where it stands whole; the question
        // goes to the row below it.
        EXPECT_EQ(screen.Text(8, 9, 66), message.substr(0, 66));
        EXPECT_EQ(screen.Text(3, 10, 71),
                  message.substr(66) + std::string(71 - (message.size() - 66), ' '));
        EXPECT_EQ(screen.Text(11, 11, question.size()), question);
      }
    }
  }
}

// A word in any script is looked up as typed, blanks around it dropped; one with a character
// the code page lacks is no glossary word (a full-width question mark is not the list's "?"),
// and the answer shows it as typed, its long form running on into the next row by its columns.
TEST(GlossaryLookUp, AWordInAnyScriptIsAnsweredAsTyped) {
  const struct {
    const char* typed;
    const char* row9;   // what the window's row 7 shows from column 6
    const char* row10;  // and its row 8 where the answer runs on into it
  } cases[] = {
      {"  \u9053  ", "\"\u9053\" does not have a special definition.", ""},
      {"\uFF1F", "\"\uFF1F\" does not have a special definition.", ""},
      {"\u03A4\u03B1\u03BF", "\"\u03A4\u03B1\u03BF\" does not have a special definition.", ""},
      // 16 wide characters: the message takes 70 columns, wider than the window's row.
      {"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D",
       "\"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\" does not have a special definit",
       "ion."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    testing::DataDir data("glossary_any_script");
    HeadlessConsole screen;
    screen.keys.Type(std::string("u\r") + c.typed + "\r");
    EXPECT_THROW(OpenGlossaryWindow(screen.con), HeadlessBackend::ScriptEnded);
    std::string row9 = screen.Shown(8, 9, 66), row10 = screen.Shown(3, 10, 71);
    while (!row9.empty() && row9.back() == ' ') row9.pop_back();
    while (!row10.empty() && row10.back() == ' ') row10.pop_back();
    EXPECT_EQ(row9, c.row9);
    const int questionRow = *c.row10 ? 11 : 10;
    if (*c.row10) {
      EXPECT_EQ(row10, c.row10);
    }
    EXPECT_EQ(screen.Text(11, questionRow, 45), "      Would you like to check another? (Y/N) ");
  }
}

TEST(GlossaryLookUp, TitleOnceWordListInThreePagesAndLongInputCut) {
  testing::DataDir data("glossary_pages");
  HeadlessConsole screen;
  Console& con = screen.con;
  // Seen while the first word-list page waits for its key.
  screen.keys.Type("l\r?\r");
  EXPECT_THROW(OpenGlossaryWindow(con), HeadlessBackend::ScriptEnded);
  // The lower window: inside rows 14-22; the list from its row 3.
  EXPECT_EQ(screen.Char(2, 13), 0xC9);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(screen.Text(3, 15 + i, 71),
              std::string(GlossaryWordList[i - 1]) +
                  std::string(71 - GlossaryWordList[i - 1].size(), ' '));
  }
  EXPECT_EQ(screen.Text(3, 22, 50), std::string(25, ' ') + "Press any key to continue");
}

TEST(GlossaryLookUp, LongEntryIsCutToFortyCharacters) {
  testing::DataDir data("glossary_long");
  HeadlessConsole screen;
  Console& con = screen.con;
  const std::string typed(45, 'q');
  screen.keys.Type("u\r" + typed + "\r");
  EXPECT_THROW(OpenGlossaryWindow(con), HeadlessBackend::ScriptEnded);
  const std::string message = NotFound(std::string(40, 'q'));
  EXPECT_EQ(screen.Text(8, 9, 66), message.substr(0, 66));
}

TEST(GlossaryLookUp, ALongEntryIsShownAsFarAsItIsKept) {
  testing::DataDir data("glossary_long_echo");
  HeadlessConsole screen;
  Console& con = screen.con;
  screen.keys.Type("u\r" + std::string(45, 'q'));  // seen while Enter is awaited
  EXPECT_THROW(OpenGlossaryWindow(con), HeadlessBackend::ScriptEnded);
  // 25 characters behind the prompt on the window's row 7, the other 15 on row 8.
  EXPECT_EQ(screen.Text(49, 9, 25), std::string(25, 'q'));
  EXPECT_EQ(screen.Text(3, 10, 71), std::string(15, 'q') + std::string(56, ' '));
}

// A long answer to the window question runs on into the bottom row: it does not scroll the
// reading under it, and nothing of it stays when the question is asked again or the window
// opens.
TEST(GlossaryLookUp, ALongAnswerToTheWindowQuestionScrollsNothing) {
  testing::DataDir data("glossary_long_answer");
  for (const char* then : {"", "x\r"}) {
    SCOPED_TRACE(then);
    HeadlessConsole screen;
    Console& con = screen.con;
    con.GotoXY(34, 1);
    con.Write("58     TUI");
    screen.keys.Type(std::string(127, 'x') + "\r" + then + "u\r");
    EXPECT_THROW(OpenGlossaryWindow(con), HeadlessBackend::ScriptEnded);
    EXPECT_EQ(screen.TrimmedRow(1), std::string(33, ' ') + "58     TUI");
    EXPECT_EQ(screen.Char(2, 2), 0xC9);  // the upper window where it belongs
    EXPECT_EQ(screen.TrimmedRow(24), "");
    EXPECT_EQ(screen.TrimmedRow(25), "");
  }
}

// An entry whose blanks before it are dropped takes fewer columns in the message than it took
// when typed: what it ran on into on the window's row 8 goes, beside the question there.
TEST(GlossaryLookUp, AnEntryTrimmedShortLeavesNothingOnTheRowBelow) {
  testing::DataDir data("glossary_trimmed_tail");
  HeadlessConsole screen;
  Console& con = screen.con;
  screen.keys.Type("u\r" + std::string(25, ' ') + "abcdefghijklmno\r");
  EXPECT_THROW(OpenGlossaryWindow(con), HeadlessBackend::ScriptEnded);
  // The window's rows 7 and 8 are the screen's 9 and 10, from column 3.
  EXPECT_EQ(screen.Text(3, 9, 71),
            "     " + NotFound("abcdefghijklmno") + std::string(71 - 5 - 53, ' '));
  const std::string question = std::string(14, ' ') + "Would you like to check another? (Y/N) ";
  EXPECT_EQ(screen.Text(3, 10, 71), question + std::string(71 - question.size(), ' '));
}

TEST(GlossaryLookUp, EnterIsSeenTakenBeforeTheFileIsRead) {
  testing::DataDir data("glossary_enter_seen");
  HeadlessConsole screen;
  Console& con = screen.con;
  std::vector<ScreenFrame> shown;
  screen.keys.OnPresent = [&shown](const ScreenFrame& frame) { shown.push_back(frame); };
  screen.keys.Type("u\rbest\r");
  EXPECT_THROW(OpenGlossaryWindow(con), HeadlessBackend::ScriptEnded);
  screen.keys.OnPresent = nullptr;
  // Before the definition is drawn, a frame with the word still at its prompt and the cursor
  // no longer behind it.
  const std::string definition = FixtureGlossaryLine(6, 1);
  ASSERT_GE(shown.size(), 2u);
  const ScreenFrame& reading = shown[shown.size() - 2];
  EXPECT_EQ(reading.At(49, 9).ch, 'b');
  EXPECT_NE(reading.At(4, 3).ch, static_cast<std::uint8_t>(definition[0]));
  EXPECT_FALSE(reading.cursorColumn == 53 && reading.cursorRow == 9);
  EXPECT_EQ(shown.back().At(4, 3).ch, static_cast<std::uint8_t>(definition[0]));
}

TEST(GlossaryLookUp, MissingFileRetriedAndGivenUp) {
  testing::DataDir data("glossary_missing");
  data.Remove("GLOSS.DAT");
  HeadlessConsole screen;
  Console& con = screen.con;
  // G asks for a word again (the window cleared, the file not reopened at once); Q ends it.
  screen.keys.Type("u\rbest\rg\rbest\rq\r");
  con.SetTextColour(kYellow);
  const ScreenFrame before = con.Frame();
  OpenGlossaryWindow(con);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);  // Q ended the look-up: no question after it
  for (int row = 2; row <= 13; ++row) {
    for (int col = 2; col <= 75; ++col) {
      EXPECT_EQ(con.CellAt(col, row), before.At(col, row)) << col << "," << row;
    }
  }
  EXPECT_EQ(con.WindowTop(), 1);
  EXPECT_EQ(con.WindowBottom(), 25);
}

class GlossaryOverReading : public testing::ReadingTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(GlossaryOverReading, ScreenUnderTheWindowIsRestoredCellForCell) {
  reading.JudgmentLoadedFor = LoadedFor::Received;
  con.SetTextColour(kYellow);
  screen.keys.Type("n\r7\r6\r7\r8\r9\r8\r1\r7\r");
  EnterHexagramLines(con, reading);
  RunReadingOptions(con, reading, printer);
  const ScreenFrame before = con.Frame();
  screen.keys.Type(std::string("5\r") + GetParam() + "\rtruly\ry\r?\r");
  AddPauseKeys(screen, 3);
  screen.keys.AddKey('b', 1);  // the next entry, typed after the last pause
  screen.keys.Type("est\rn\r7\r");
  RunReadingOptions(con, reading, printer);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      EXPECT_EQ(con.CellAt(col, row), before.At(col, row)) << col << "," << row;
    }
  }
  EXPECT_EQ(con.WindowLeft(), 1);
}

INSTANTIATE_TEST_SUITE_P(UpperAndLower, GlossaryOverReading, ::testing::Values("u", "L"));

}  // namespace
}  // namespace changes
