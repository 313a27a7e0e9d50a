// Text in any script on the cell buffer: a character of the code page as its byte, another as
// itself, a wide one in two cells kept together as a terminal keeps them, and the notice row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "screen/console.h"
#include "screen/display.h"
#include "testing/headless_console.h"

namespace changes {
namespace {

// The cells of a row from `column` as text: a byte as itself, "<U+XXXX>" for a character beyond
// the code page, "|" for the second half of a wide one.
std::string Cells(const HeadlessConsole& screen, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    const Cell cell = screen.con.CellAt(column + i, row);
    if (IsRightHalf(cell)) {
      text += '|';
    } else if (cell.other != 0) {
      char code[16];
      std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(cell.other));
      text += code;
    } else {
      text += static_cast<char>(cell.ch);
    }
  }
  return text;
}

TEST(ConsoleText, EachCharacterInTheCellsItTakes) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cells;  // from column 10 of row 5, 12 cells
    int cursorColumn;
  };
  const std::vector<Case> cases = {
      // Within the code page: its bytes, as Write puts them.
      {"accents", "S\u00E3o Caf\u00E9 \u00FC", "S<U+00E3>o Caf\x82 \x81  ", 20},
      {"box and block", "\u2554\u2550\u2588", "\xC9\xCD\xDB         ", 13},
      // Beyond it: one cell, or two for a wide character.
      {"Greek", "\u039D\u03B1\u03AF;", "<U+039D>\xE0<U+03AF>;        ", 14},
      {"Chinese", "\u6211\u5417\uFF1F", "<U+6211>|<U+5417>|<U+FF1F>|      ", 16},
      {"a mark of no width takes no cell", "a\u0301b", "ab          ", 12},
      // Nothing typed acts on the screen: controls as their pictures, C1 and broken bytes '?'.
      {"controls", "a\tb\x1b" "c\u0085\xC3", "a\tb\x1b" "c??     ", 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole screen;
    Console& con = screen.con;
    con.SetTextColour(kYellow);
    con.GotoXY(10, 5);
    con.WriteText(c.utf8);
    EXPECT_EQ(Cells(screen, 10, 5, 12), c.cells);
    EXPECT_EQ(con.WhereX(), c.cursorColumn);
    EXPECT_EQ(con.WhereY(), 5);
    for (int column = 10; column < c.cursorColumn; ++column) {
      EXPECT_EQ(screen.Attr(column, 5), 0x0E) << column;
    }
  }
}

TEST(ConsoleText, CodePageTextStandsCellForCellAsWriteWouldPutIt) {
  HeadlessConsole text, bytes;
  const std::string cp437 = "Ch\x81n-Tzu \xC9\xCD\xBB \xE1\xE0 \xAB\xAC \xFB\xFE";
  text.con.WriteText(common::Cp437ToScreenUtf8(cp437));
  bytes.con.Write(cp437);
  EXPECT_EQ(text.con.Frame(), bytes.con.Frame());
}

TEST(ConsoleText, AWideCharacterWithoutRoomGoesToTheNextRowAndAtTheLastRowScrolls) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.SetWindow(3, 10, 12, 11);  // ten columns, two rows
  con.GotoXY(9, 1);
  con.WriteText("x\u4E2D");
  // Column 10 of the window had no room: a blank stands there, the character at the next row.
  EXPECT_EQ(Cells(screen, 11, 10, 2), "x ");
  EXPECT_EQ(Cells(screen, 3, 11, 3), "<U+4E2D>| ");
  EXPECT_EQ(con.WhereX(), 3);
  EXPECT_EQ(con.WhereY(), 2);
  // Exactly at the window's right edge it fits, and the cursor wraps after it.
  con.GotoXY(9, 2);
  con.WriteText("\u6587");
  // That wrap was on the window's last row: it scrolled, taking both halves up together.
  EXPECT_EQ(Cells(screen, 3, 10, 2), "<U+4E2D>|");
  EXPECT_EQ(Cells(screen, 11, 10, 2), "<U+6587>|");
  EXPECT_EQ(Cells(screen, 3, 11, 10), std::string(10, ' '));
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 2);
}

TEST(ConsoleText, WritingOverOneHalfOfAWideCharacterTakesTheOtherAway) {
  struct Case {
    const char* name;
    int column;             // where 'x' is written, over "ab<wide>cd" standing from column 1
    std::string cells;      // columns 1 to 6 afterwards
  };
  const std::vector<Case> cases = {
      {"over its first half", 3, "abx cd"},
      {"over its second half", 4, "ab xcd"},
      {"beside it", 5, "ab<U+6C34>|xd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole screen;
    Console& con = screen.con;
    con.WriteText("ab\u6C34cd");
    con.SetTextColour(kYellow);
    con.GotoXY(c.column, 1);
    con.Write("x");
    EXPECT_EQ(Cells(screen, 1, 1, 6), c.cells);
  }
  // A wide character written over the second half of another and the first of a third: both
  // lose their other halves.
  HeadlessConsole screen;
  Console& con = screen.con;
  con.WriteText("\u6C34\u706B\u6728");
  con.GotoXY(2, 1);
  con.WriteText("\u91D1");
  EXPECT_EQ(Cells(screen, 1, 1, 6), " <U+91D1>| <U+6728>|");
  // Clearing to the row's end from a second half takes its first half too.
  con.GotoXY(6, 1);
  con.ClearToEndOfRow();
  EXPECT_EQ(Cells(screen, 1, 1, 6), " <U+91D1>|   ");
}

TEST(ConsoleText, PutCellKeepsWideCharactersWhole) {
  HeadlessConsole screen;
  Console& con = screen.con;
  // The first half takes the next cell as its second; at the last column it has no room.
  con.PutCell(5, 3, OtherCell(U'\u6C34', 0x1E));
  EXPECT_EQ(Cells(screen, 5, 3, 2), "<U+6C34>|");
  EXPECT_EQ(screen.Attr(6, 3), 0x1E);
  con.PutCell(80, 3, OtherCell(U'\u6C34', 0x1E));
  EXPECT_EQ(Cells(screen, 80, 3, 1), " ");
  // A second half where no first half stands is a blank.
  con.PutCell(20, 3, OtherCell(kRightHalf, 0x1E));
  EXPECT_EQ(Cells(screen, 20, 3, 1), " ");
  EXPECT_EQ(screen.Attr(20, 3), 0x1E);
  // A narrow character beyond the code page takes one cell.
  con.PutCell(30, 3, OtherCell(U'\u03A8', 0x07));
  EXPECT_EQ(Cells(screen, 30, 3, 2), "<U+03A8> ");
}

// SaveRect and RestoreRect put a screen back exactly, wide characters included; a rectangle
// whose edge cuts a wide character whose other half was written over meanwhile leaves no half
// without the other.
TEST(ConsoleText, RectanglesPutWideCharactersBack) {
  HeadlessConsole screen;
  Console& con = screen.con;
  for (int row = 1; row <= 25; ++row) {
    con.GotoXY(1, row);
    con.WriteText("x\u6C34\u706B\u6728\u91D1\u571F abc \u03A9");
  }
  const ScreenFrame before = con.Frame();
  SaveRect(con, 2, 13, 74, 12);
  DrawFrame(con, FrameRect{2, 13, 75, 24}, true);
  RestoreRect(con, 2, 13, 74, 12);
  EXPECT_TRUE(con.Frame().cells == before.cells);

  // On row 13 a wide character stands in columns 1 and 2: the rectangle from column 2 cuts it.
  // The box over the rectangle took its first half away; the second half put back has no
  // first half to go with and stands as a blank.
  con.GotoXY(1, 13);
  con.WriteText("\u6C34\u706B");
  SaveRect(con, 2, 13, 10, 12);
  DrawFrame(con, FrameRect{2, 13, 11, 24}, true);
  EXPECT_EQ(Cells(screen, 1, 13, 3), " \xC9\xCD");
  RestoreRect(con, 2, 13, 10, 12);
  EXPECT_EQ(Cells(screen, 1, 13, 4), "  <U+706B>|");
  EXPECT_EQ(Cells(screen, 1, 14, 4), "x<U+6C34>|<U+706B>");
}

TEST(ConsoleText, ANoticeRowShowsAnyScriptAndIsPutBackAtTheNextKey) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.GotoXY(1, 25);
  con.WriteText("under \u6C34 the notice");
  con.GotoXY(7, 3);
  const ScreenFrame before = con.Frame();
  // Cut to the row: the wide character that would take columns 80 and 81 stands not at all.
  const std::string notice = "Saved as \u4E2D\u6587 " + std::string(65, 'n') + "\u6587";
  con.ShowUntilNextKey(25, notice, 0x1E);
  EXPECT_EQ(Cells(screen, 1, 25, 15), "Saved as <U+4E2D>|<U+6587>| n");
  EXPECT_EQ(Cells(screen, 78, 25, 3), "nn ");
  EXPECT_EQ(screen.Attr(80, 25), 0x1E);
  EXPECT_EQ(con.WhereX(), 7);
  EXPECT_EQ(con.WhereY(), 3);
  screen.keys.Type("k");
  con.ReadKey();
  EXPECT_EQ(con.Frame(), before);
}

}  // namespace
}  // namespace changes
