// The line editor in any script: what is typed is kept in UTF-8 and shown in the columns it
// takes, a line holds at most n columns, and Backspace takes back whole characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/display.h"
#include "screen/keyboard.h"
#include "testing/headless_console.h"

namespace changes {
namespace {

struct LineCase {
  const char* name;
  int n;
  std::string keys;    // UTF-8, each character a key
  std::string result;  // UTF-8
  std::string shown;   // what the row shows from column 5, UTF-8, trailing blanks dropped
};

TEST(LineEntry, TypedTextIsKeptWholeAndShownInTheColumnsItTakes) {
  const std::string cjk75 = [] {  // 37 wide characters and a narrow one: 75 columns
    std::string text;
    for (int i = 0; i < 37; ++i) text += "\u6C34";
    return text + "a";
  }();
  const std::vector<LineCase> cases = {
      {"Chinese", 75, "\u6211\u5E94\u8BE5\u6362\u5DE5\u4F5C\u5417\uFF1F\r",
       "\u6211\u5E94\u8BE5\u6362\u5DE5\u4F5C\u5417\uFF1F",
       "\u6211\u5E94\u8BE5\u6362\u5DE5\u4F5C\u5417\uFF1F"},
      {"Greek", 75, "\u039D\u03B1\u03B9; \u038C\u03C7\u03B9.\r", "\u039D\u03B1\u03B9; \u038C\u03C7\u03B9.",
       "\u039D\u03B1\u03B9; \u038C\u03C7\u03B9."},
      {"accents", 75, "S\u00E3o Paulo, \u0141\u00F3d\u017A\r", "S\u00E3o Paulo, \u0141\u00F3d\u017A",
       "S\u00E3o Paulo, \u0141\u00F3d\u017A"},
      // A mark typed after its letter: the one character they make.
      {"a combining accent", 75, "Sa\u0303o\r", "S\u00E3o", "S\u00E3o"},
      {"a mark after a wide character", 10, "\u304B\u3099\r", "\u304C", "\u304C"},
      // A mark that makes no one character is kept beside its letter, in no column.
      {"a mark kept", 10, "q\u0303x\r", "q\u0303x", "qx"},
      {"a joiner kept", 10, "a\u200Db\r", "a\u200Db", "ab"},
      // The limit counts columns: a wide character that would go past it is not taken.
      {"exactly 75 columns", 75, cjk75 + "\u6C34b\r", cjk75, cjk75},
      {"a wide one with one column left", 3, "ab\u6C34c\r", "abc", "abc"},
      {"a wide one at the limit", 4, "ab\u6C34c\r", "ab\u6C34", "ab\u6C34"},
      // Backspace takes back a whole character: both cells of a wide one, a kept mark alone.
      {"Backspace after a wide character", 10, "\u6C34\u706B\b\u6728\r", "\u6C34\u6728",
       "\u6C34\u6728"},
      {"Backspace after a kept mark", 10, "q\u0303\bx\r", "qx", "qx"},
      {"Backspace frees the columns", 4, "\u6C34\u706Bz\b\u6728z\r", "\u6C34\u6728", "\u6C34\u6728"},
      // Control characters beyond ASCII are not text either.
      {"C1 controls and separators", 10, "a\u0085b\u2028c\u2029\r", "abc", "abc"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole screen;
    Console& con = screen.con;
    con.SetTextColour(kWhite);
    con.GotoXY(5, 10);
    screen.keys.Type(c.keys);
    EXPECT_EQ(ReadLineInput(con, c.n), c.result);
    std::string shown = screen.Shown(5, 10, 76);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(con.WhereX(), 1);
    EXPECT_EQ(con.WhereY(), 11);
  }
}

// A wide character typed at the window's last column goes to the next row, a blank where it
// had no room; Backspace takes it back to where it was typed, so the next one stands there.
TEST(LineEntry, BackspaceTakesBackAWideCharacterThatWentToTheNextRow) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.GotoXY(78, 3);
  screen.keys.Type("ab\u6C34");
  screen.keys.AddKey(kKeyBackspace);
  screen.keys.Type("c\u706B\r");
  ScreenFrame typed;
  screen.keys.OnPresent = [&](const ScreenFrame& frame) {
    if (screen.keys.KeysLeft() == 4) typed = frame;  // the wide character just shown
  };
  EXPECT_EQ(ReadLineInput(con, 40), "abc\u706B");
  screen.keys.OnPresent = nullptr;
  EXPECT_EQ(typed.At(80, 3).ch, ' ');
  EXPECT_EQ(typed.At(1, 4).other, U'\u6C34');
  EXPECT_TRUE(IsRightHalf(typed.At(2, 4)));
  // After it was taken back: "c" at column 80, the next wide character on the next row.
  EXPECT_EQ(screen.Shown(78, 3, 3), "abc");
  EXPECT_EQ(screen.Shown(1, 4, 3), "\u706B ");
}

// A line never scrolls the window: on its last row a key that would take the cursor past the
// window's last cell is neither shown nor kept, and Enter there leaves the cursor at the start
// of that row. Rows above the line stand as they were.
TEST(LineEntry, ALineNeverScrollsTheWindow) {
  const std::string x103(103, 'x');  // 24 columns on row 24 from column 57, 79 on row 25
  const struct {
    const char* name;
    int column, row, n;
    std::string keys;
    std::string result;
    std::string row25;  // what the bottom row shows, trailing blanks dropped
  } cases[] = {
      {"the glossary question's 127 from column 57 of row 24", 57, 24, 127,
       std::string(127, 'x') + "\r", x103, std::string(79, 'x')},
      {"the recall prompt's 75 from column 48 of row 24", 48, 24, 75, std::string(80, 'r') + "\r",
       std::string(75, 'r'), std::string(42, 'r')},
      {"Enter on the last row", 1, 25, 75, "abc\r", "abc", "abc"},
      {"a wide character at column 79 of the last row", 1, 25, 127,
       std::string(78, 'a') + "\u6C34b\r", std::string(78, 'a') + "b", std::string(78, 'a') + "b"},
      {"a wide character at column 78 of the last row", 1, 25, 127,
       std::string(77, 'a') + "\u6C34b\r", std::string(77, 'a') + "\u6C34",
       std::string(77, 'a') + "\u6C34"},
      {"a wide character moved from row 24 to 25", 80, 24, 127, "\u6C34b\r", "\u6C34b", "\u6C34b"},
      {"Backspace frees the last column but one", 1, 25, 127, std::string(79, 'a') + "z\bcd\r",
       std::string(78, 'a') + "c", std::string(78, 'a') + "c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole screen;
    Console& con = screen.con;
    con.GotoXY(1, 1);
    con.Write("the top row");
    con.GotoXY(c.column, c.row);
    screen.keys.Type(c.keys);
    EXPECT_EQ(ReadLineInput(con, c.n), c.result);
    EXPECT_EQ(screen.TrimmedRow(1), "the top row");
    for (int row = 2; row < c.row; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
    EXPECT_EQ(screen.ShownRow(25), c.row25);
    EXPECT_EQ(con.WhereX(), 1);
    EXPECT_EQ(con.WhereY(), 25);
  }
}

// The same in a window: the glossary's inside, columns 3 to 73 of rows 3 to 11.
TEST(LineEntry, ALineNeverScrollsTheActiveWindow) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.SetWindow(3, 3, 73, 11);
  con.Write("the window's top row");
  con.GotoXY(60, 8);
  screen.keys.Type(std::string(200, 'w') + "\r");
  EXPECT_EQ(ReadLineInput(con, 127), std::string(12 + 70, 'w'));
  EXPECT_EQ(screen.TrimmedRow(3), "  the window's top row");
  EXPECT_EQ(screen.Shown(3, 11, 71), std::string(70, 'w') + " ");
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 9);
}

TEST(LineEntry, ReadFirstCharGivesTheFirstCharacterWhole) {
  HeadlessConsole screen;
  Console& con = screen.con;
  // A key beyond ASCII is no answer that an ASCII letter is: U+0147 is not 'G' (0x47).
  screen.keys.Type("\u0147\r\u00FCx\r");
  EXPECT_EQ(ReadFirstChar(con), U'\u0147');
  EXPECT_EQ(ReadFirstChar(con), U'\u00FC');
}

}  // namespace
}  // namespace changes
