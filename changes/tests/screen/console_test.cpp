// The cell buffer as a DOS text console: writing, wrapping, scrolling, windows and clears.
#include "screen/console.h"

#include <gtest/gtest.h>

#include "testing/headless_console.h"

namespace changes {
namespace {

TEST(Console, WritesAtTheCursorInTheCurrentAttribute) {
  HeadlessConsole screen;
  SetTextColour(14);
  SetBackgroundColour(1);
  GotoXY(3, 2);
  WriteText("Hi\x81");
  EXPECT_EQ(screen.Text(3, 2, 3), "Hi\x81");
  EXPECT_EQ(screen.Attr(3, 2), 0x1E);
  EXPECT_EQ(screen.Attr(6, 2), 0x07);
  EXPECT_EQ(WhereX(), 6);
  EXPECT_EQ(WhereY(), 2);
}

TEST(Console, TextColourAbove15Blinks) {
  HeadlessConsole screen;
  SetBackgroundColour(1);
  SetTextColour(132);
  EXPECT_EQ(Con().TextAttr(), 0x80 | 0x10 | 4);
  SetTextColour(15);
  EXPECT_EQ(Con().TextAttr(), 0x1F);
}

TEST(Console, WrapsAtTheWindowEdgeAndScrollsOnItsLastRow) {
  HeadlessConsole screen;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      Con().PutCell(column, row, Cell{static_cast<std::uint8_t>('A' + row % 26), 0x07});
    }
  }
  SetWindow(3, 14, 73, 22);  // 71 x 9
  SetTextColour(15);
  GotoXY(60, 9);
  WriteText("abcdefghijklmnopqrst");  // 12 on the last row, 8 wrap and scroll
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
  EXPECT_EQ(WhereX(), 9);
  EXPECT_EQ(WhereY(), 9);
}

TEST(Console, ClearsWindowAndRowInTheCurrentAttribute) {
  HeadlessConsole screen;
  GotoXY(1, 5);
  WriteText(std::string(80, 'x'));
  SetBackgroundColour(1);
  SetTextColour(14);
  GotoXY(70, 5);
  ClearToEndOfRow();
  EXPECT_EQ(screen.Row(5), std::string(69, 'x') + std::string(11, ' '));
  EXPECT_EQ(screen.Attr(70, 5), 0x1E);
  EXPECT_EQ(screen.Attr(69, 5), 0x07);
  EXPECT_EQ(WhereX(), 70);

  SetWindow(10, 4, 20, 6);
  GotoXY(1, 2);
  ClearToEndOfRow();  // stops at the window's right edge
  EXPECT_EQ(screen.Text(9, 5, 1), "x");
  EXPECT_EQ(screen.Text(21, 5, 1), "x");
  ClearWindow();
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(Con().Frame().cursorColumn, 10);
  EXPECT_EQ(Con().Frame().cursorRow, 4);
  FullWindow();
  ClearWindow();
  for (const Cell& cell : Con().Frame().cells) ASSERT_EQ(cell, (Cell{' ', 0x1E}));
}

TEST(Console, ControlBytesActAsOnADosConsole) {
  HeadlessConsole screen;
  GotoXY(5, 25);
  // The line feed on the last row scrolls the screen and keeps the column.
  WriteText("ab\bc\rd\nZ");
  EXPECT_EQ(screen.TrimmedRow(24), "d   ac");
  EXPECT_EQ(screen.TrimmedRow(25), " Z");
  GotoXY(81, 1);  // outside the window: ignored
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 25);
  WriteText("\a");
  EXPECT_EQ(screen.keys.Events(), (std::vector<std::string>{"tone 800", "tone off"}));
}

}  // namespace
}  // namespace changes
