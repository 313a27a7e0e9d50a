// The cell buffer as a DOS text console: writing, wrapping, scrolling, windows and clears.
#include "screen/console.h"

#include <gtest/gtest.h>

#include "testing/headless_console.h"

namespace changes {
namespace {

TEST(Console, WritesAtTheCursorInTheCurrentAttribute) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.SetTextColour(14);
  con.SetBackgroundColour(1);
  con.GotoXY(3, 2);
  con.Write("Hi\x81");
  EXPECT_EQ(screen.Text(3, 2, 3), "Hi\x81");
  EXPECT_EQ(screen.Attr(3, 2), 0x1E);
  EXPECT_EQ(screen.Attr(6, 2), 0x07);
  EXPECT_EQ(con.WhereX(), 6);
  EXPECT_EQ(con.WhereY(), 2);
}

TEST(Console, TextColourAbove15Blinks) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.SetBackgroundColour(1);
  con.SetTextColour(132);
  EXPECT_EQ(con.TextAttr(), 0x80 | 0x10 | 4);
  con.SetTextColour(15);
  EXPECT_EQ(con.TextAttr(), 0x1F);
}

TEST(Console, WrapsAtTheWindowEdgeAndScrollsOnItsLastRow) {
  HeadlessConsole screen;
  Console& con = screen.con;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      con.PutCell(column, row, Cell{static_cast<std::uint8_t>('A' + row % 26), 0x07});
    }
  }
  con.SetWindow(3, 14, 73, 22);  // 71 x 9
  con.SetTextColour(15);
  con.GotoXY(60, 9);
  con.Write("abcdefghijklmnopqrst");  // 12 on the last row, 8 wrap and scroll
  // The window scrolled one row: its old row 2 is now row 1 ...
  EXPECT_EQ(screen.Text(3, 14, 71), std::string(71, static_cast<char>('A' + 15 % 26)));
  // ... the end of the text stands on its last row-but-one and the wrap on the last row.
  EXPECT_EQ(screen.Text(62, 21, 12), "abcdefghijkl");
  EXPECT_EQ(screen.Text(3, 22, 8), "mnopqrst");
  EXPECT_EQ(screen.Text(11, 22, 63), std::string(63, ' '));
  EXPECT_EQ(screen.Attr(11, 22), 0x0F);
  // Outside the window nothing moved.
  EXPECT_EQ(screen.Row(13), std::string(80, static_cast<char>('A' + 13)));
  EXPECT_EQ(screen.Text(1, 22, 2), std::string(2, static_cast<char>('A' + 22)));
  EXPECT_EQ(screen.Text(74, 14, 7), std::string(7, static_cast<char>('A' + 14)));
  EXPECT_EQ(screen.Row(23), std::string(80, static_cast<char>('A' + 23)));
  EXPECT_EQ(con.WhereX(), 9);
  EXPECT_EQ(con.WhereY(), 9);
}

TEST(Console, ClearsWindowAndRowInTheCurrentAttribute) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.GotoXY(1, 5);
  con.Write(std::string(80, 'x'));
  con.SetBackgroundColour(1);
  con.SetTextColour(14);
  con.GotoXY(70, 5);
  con.ClearToEndOfRow();
  EXPECT_EQ(screen.Row(5), std::string(69, 'x') + std::string(11, ' '));
  EXPECT_EQ(screen.Attr(70, 5), 0x1E);
  EXPECT_EQ(screen.Attr(69, 5), 0x07);
  EXPECT_EQ(con.WhereX(), 70);

  con.SetWindow(10, 4, 20, 6);
  con.GotoXY(1, 2);
  con.ClearToEndOfRow();  // stops at the window's right edge
  EXPECT_EQ(screen.Text(9, 5, 1), "x");
  EXPECT_EQ(screen.Text(21, 5, 1), "x");
  con.ClearWindow();
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.Frame().cursorColumn, 10);
  EXPECT_EQ(con.Frame().cursorRow, 4);
  con.FullWindow();
  con.ClearWindow();
  for (const Cell& cell : con.Frame().cells) ASSERT_EQ(cell, (Cell{' ', 0x1E}));
}

TEST(Console, ControlBytesActAsOnADosConsole) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.GotoXY(5, 25);
  // The line feed on the last row scrolls the screen and keeps the column.
  con.Write("ab\bc\rd\nZ");
  EXPECT_EQ(screen.TrimmedRow(24), "d   ac");
  EXPECT_EQ(screen.TrimmedRow(25), " Z");
  con.GotoXY(81, 1);  // outside the window: ignored
  EXPECT_EQ(con.WhereX(), 3);
  EXPECT_EQ(con.WhereY(), 25);
  con.Write("\a");
  EXPECT_EQ(screen.keys.Events(), (std::vector<std::string>{"tone 800", "tone off"}));
}

}  // namespace
}  // namespace changes
