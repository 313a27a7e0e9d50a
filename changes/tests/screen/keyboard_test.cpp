// Number, yes/no and line entry driven by key scripts.
#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/display.h"
#include "testing/headless_console.h"

namespace changes {
namespace {

constexpr int kColumn = 47;
constexpr int kRow = 22;

struct EntryCase {
  int max;
  std::string keys;
  std::optional<int> result;  // nothing: still waiting when the keys ran out
  std::string field;          // the two columns of the field afterwards
  int cursorColumn;           // where the next digit would go (while waiting)
};

TEST(ChooseNumber, KeyScripts) {
  const std::vector<EntryCase> cases = {
      {8, "4\r", 4, "4 ", 0},
      {8, "9\r", std::nullopt, "  ", kColumn},  // above max: blanked, again
      {8, "0\r", std::nullopt, "  ", kColumn},  // 0 is never accepted
      {8, "\r", std::nullopt, "  ", kColumn},   // Enter before a digit does nothing
      {8, "\r9\r0\r8\r", 8, "8 ", 0},
      {8, "12\r", std::nullopt, "  ", kColumn},
      {8, "x-A 3\r", 3, "3 ", 0},  // other keys are ignored
      {64, "64\r", 64, "64", 0},
      {64, "65\r", std::nullopt, "  ", kColumn},
      {64, "123\r", 12, "12", 0},  // a third digit is ignored
      {64, "12\b5\r", 15, "15", 0},
      {64, "1\b", std::nullopt, "  ", kColumn},  // back to waiting for a first digit
      {64, "1\b7\r", 7, "7 ", 0},
      {64, "5x\r", 5, "5 ", 0},
      {64, "56x\b\r", 5, "5 ", 0},                  // after Backspace, Enter takes one digit
      {64, "56\b\b", std::nullopt, "  ", kColumn},  // a second Backspace takes the first
      {64, "\x1b\x31\r", std::nullopt, "  ", kColumn},  // Alt+N (scan code 0x31) is no digit
      {64, "\x1b\x30\x1b\x32" "3\r", 3, "3 ", 0},      // nor are Alt+B and Alt+M
      {64, "4\x1b\x31\r", 4, "4 ", 0},               // not as a second digit either
      {64, "\x1bH\x1bP2\r", 2, "2 ", 0},            // cursor keys are ignored
  };
  for (const EntryCase& c : cases) {
    HeadlessConsole screen;
    Console& con = screen.con;
    con.SetTextColour(kYellow);
    con.GotoXY(kColumn, kRow);
    con.Write("xx");
    screen.keys.Type(c.keys);
    std::optional<int> result;
    try {
      result = ChooseNumber(con, kColumn, kRow, c.max);
    } catch (const HeadlessBackend::ScriptEnded&) {
    }
    SCOPED_TRACE("max " + std::to_string(c.max) + " keys " + c.keys);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(screen.Text(kColumn, kRow, 2), c.field);
    EXPECT_EQ(screen.Attr(kColumn, kRow), 0x0E);
    if (!c.result) {
      EXPECT_EQ(con.WhereX(), c.cursorColumn);
      EXPECT_EQ(con.WhereY(), kRow);
    }
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  }
}

struct YesNoCase {
  std::string keys;
  std::optional<char> result;
  std::string field;
  int cursorColumn;
};

TEST(AskYesNo, KeyScripts) {
  const std::vector<YesNoCase> cases = {
      {"y\r", 'Y', "y", 0},
      {"Y\r", 'Y', "Y", 0},
      {"n\r", 'N', "n", 0},
      {"N\r", 'N', "N", 0},
      {"y", std::nullopt, "y", kColumn + 1},  // only Enter confirms
      {"y\b", std::nullopt, " ", kColumn},    // Backspace takes it back
      {"y\bn\r", 'N', "n", 0},
      {"\r", std::nullopt, " ", kColumn},  // Enter before a letter does nothing
      {"x1\ryn\r", 'Y', "y", 0},           // other keys are ignored
      {"\x1bY\x1b\x15n\r", 'N', "n", 0},    // and special ones: the scan codes 0x59, Alt+Y
  };
  for (const YesNoCase& c : cases) {
    HeadlessConsole screen;
    Console& con = screen.con;
    con.GotoXY(kColumn, kRow);
    con.Write("#");
    screen.keys.Type(c.keys);
    std::optional<char> result;
    try {
      result = AskYesNo(con, kColumn, kRow);
    } catch (const HeadlessBackend::ScriptEnded&) {
    }
    SCOPED_TRACE("keys " + c.keys);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(screen.Text(kColumn, kRow, 1), c.field);
    if (!c.result) {
      EXPECT_EQ(con.WhereX(), c.cursorColumn);
    }
  }
}

struct LineCase {
  int n;
  std::string keys;
  std::string result;
  std::string echo;  // what stands on the row afterwards, from the start column
};

TEST(ReadLineInput, KeyScripts) {
  const std::vector<LineCase> cases = {
      {75, "hello world?\r", "hello world?", "hello world?"},
      {75, "ab\bc\r", "ac", "ac  "},
      {75, "\b\bab\r", "ab", "ab"},
      {75, "\r", "", "  "},
      {3, "abcdef\r", "abc", "abc   "},  // keys beyond n are neither echoed nor kept
      {3, "abcdef\bX\r", "abX", "abX   "},  // Backspace takes back the last one shown
      {0, "ab\r", "", "  "},
      {10, "a\x7f"
           "b\x01\x07\r",
       "ab", "ab  "},  // control keys are not text
      {75,
       "a\x1bHb\x1b\x1b"
       "c\r",
       "abc", "abc "},  // special keys and Esc do not edit
      // UTF-8 kept; the code page's characters stand as its bytes.
      {10, "\xC3\xBC\xC3\xA9\xE2\x96\x88\r", "\xC3\xBC\xC3\xA9\xE2\x96\x88", "\x81\x82\xDB"},
  };
  for (const LineCase& c : cases) {
    HeadlessConsole screen;
    Console& con = screen.con;
    con.SetTextColour(kWhite);
    con.GotoXY(5, 10);
    screen.keys.Type(c.keys);
    SCOPED_TRACE("keys " + c.keys);
    EXPECT_EQ(ReadLineInput(con, c.n), c.result);
    EXPECT_EQ(screen.Text(5, 10, static_cast<int>(c.echo.size())), c.echo);
    EXPECT_EQ(con.WhereX(), 1);  // Enter goes to the start of the next row
    EXPECT_EQ(con.WhereY(), 11);
  }
}

TEST(ReadLineInput, BackspaceTakesBackAWrappedCharacter) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.GotoXY(78, 3);
  screen.keys.Type("abcd\b\bX\r");
  EXPECT_EQ(ReadLineInput(con, 40), "abX");
  EXPECT_EQ(screen.Text(78, 3, 3), "abX");
  EXPECT_EQ(screen.Text(1, 4, 2), "  ");
}

TEST(ReadFirstChar, FirstCharacterOrCarriageReturn) {
  HeadlessConsole screen;
  Console& con = screen.con;
  screen.keys.Type("7x\r\r g\r");
  EXPECT_EQ(ReadFirstChar(con), '7');
  EXPECT_EQ(ReadFirstChar(con), '\r');
  EXPECT_EQ(ReadFirstChar(con), ' ');
}

TEST(PollKey, NeverWaitsAndReportsSpecialKeys) {
  HeadlessConsole screen;
  Console& con = screen.con;
  screen.keys.AddKey('c', 2);
  screen.keys.AddSpecial(0x48);
  screen.keys.AddKey(27);
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    KeyPress k = PollKey(con);
    seen.push_back(k.extended ? 1000 + k.key : k.key);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 'c', 1000 + 0x48, 27, 0}));
  EXPECT_EQ(screen.keys.Polls(), 6);
}

TEST(FlushKeys, DropsWhatWasTypedAhead) {
  HeadlessConsole screen;
  Console& con = screen.con;
  screen.keys.Type("abc");
  screen.keys.AddSpecial(0x3B);
  screen.keys.AddKey('z', 5);  // typed later
  FlushKeys(con);
  EXPECT_EQ(screen.keys.KeysLeft(), 1u);
}

}  // namespace
}  // namespace changes
