// The box, the saved rectangle and the pause, checked cell by cell.
#include "screen/display.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/console.h"
#include "testing/headless_console.h"

namespace changes {
namespace {

// A screen where every cell differs from its neighbours in character and attribute.
void FillPattern(Console& con) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Along a row the character steps by 1 and the attribute by 7, down a column by 1 and 13, so
      // a cell that lands one place off is noticed. Cell 2,13 gets '!' + 15 = '0' and the
      // attribute 14 + 169 = 183 = 0xB7.
      con.PutCell(column, row,
                  Cell{static_cast<std::uint8_t>('!' + (column + row) % 90),
                       static_cast<std::uint8_t>((column * 7 + row * 13) & 0xFF)});
    }
  }
}

// One horizontal edge of a box. inner counts the fill cells between the corners, so 71 gives 73
// characters, enough for columns 2 to 74.
std::string Box(char left, char fill, char right, int inner) {
  return std::string(1, left) + std::string(static_cast<std::size_t>(inner), fill) + right;
}

// Both runs must draw the same edge; they differ only in the 71 x 9 cells inside it, columns 3 to
// 73 of rows 14 to 22.
TEST(DrawFrame, UnfilledKeepsTheInsideFilledBlanksIt) {
  for (bool filled : {false, true}) {
    HeadlessConsole screen;
    Console& con = screen.con;
    FillPattern(con);
    // Held by value, so it still has the pattern after the box has been drawn over it.
    const ScreenFrame before = con.Frame();
    con.SetBackgroundColour(kBlue);
    DrawFrame(con, FrameRect{2, 13, 74, 23}, filled);
    SCOPED_TRACE(filled ? "filled" : "unfilled");
    const char h = static_cast<char>(0xCD);
    const char v = static_cast<char>(0xBA);
    EXPECT_EQ(screen.Text(2, 13, 73), Box(static_cast<char>(0xC9), h, static_cast<char>(0xBB), 71));
    EXPECT_EQ(screen.Text(2, 23, 73), Box(static_cast<char>(0xC8), h, static_cast<char>(0xBC), 71));
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        // The range checks are needed because row 13 alone would also match columns 1 and 75 to
        // 80, which lie outside the box.
        const bool edge = (row == 13 || row == 23 || column == 2 || column == 74) && row >= 13 &&
                          row <= 23 && column >= 2 && column <= 74;
        const bool inside = row > 13 && row < 23 && column > 2 && column < 74;
        const Cell cell = con.CellAt(column, row);
        if (edge) {
          ASSERT_EQ(cell.attr, 0x1E) << column << "," << row;
          // The top and bottom rows were compared as whole strings above, so only the vertical
          // sides are left to check here.
          if (row != 13 && row != 23) {
            ASSERT_EQ(cell.ch, static_cast<std::uint8_t>(v));
          }
        } else if (inside && filled) {
          ASSERT_EQ(cell, (Cell{' ', 0x1E})) << column << "," << row;
        } else {
          // Covers the cells outside the box in both runs and the inside when it is unfilled.
          ASSERT_EQ(cell, before.At(column, row)) << column << "," << row;
        }
      }
    }
    // The edge is yellow (0x1E), but the text colour left behind is white on blue, so a caller has
    // to set its own colour again after DrawFrame.
    EXPECT_EQ(con.TextAttr(), 0x1F);
  }
}

// Left and right are both column 10, yet the right corner goes to column 11 beside the left one
// instead of replacing it. Column 12 stays blank.
TEST(DrawFrame, DegenerateBoxHasCornersOnly) {
  HeadlessConsole screen;
  Console& con = screen.con;
  DrawFrame(con, FrameRect{10, 5, 10, 6}, true);
  EXPECT_EQ(screen.Text(10, 5, 3), "\xC9\xBB ");
  EXPECT_EQ(screen.Text(10, 6, 3), "\xC8\xBC ");
}

// The arguments are column, row, width and height: 74 columns from 2 end at 75, and 12 rows from
// 13 end at 24.
TEST(SaveRect, RestoresEveryCellAndAttribute) {
  HeadlessConsole screen;
  Console& con = screen.con;
  FillPattern(con);
  const ScreenFrame before = con.Frame();
  SaveRect(con, 2, 13, 74, 12);
  con.SetBackgroundColour(kBlue);
  con.ClearWindow();
  DrawFrame(con, FrameRect{2, 13, 74, 23}, true);
  FillPattern(con);  // the outside comes back from the pattern, the inside from the buffer
  // Blanks these rows over the full width, so that columns 1 and 76 can show that the restore does
  // not spill over its sides.
  con.SetWindow(1, 13, 80, 24);
  con.ClearWindow();
  con.FullWindow();
  RestoreRect(con, 2, 13, 74, 12);
  for (int row = 13; row <= 24; ++row) {
    for (int column = 2; column <= 75; ++column) {
      ASSERT_EQ(con.CellAt(column, row), before.At(column, row)) << column << "," << row;
    }
    EXPECT_EQ(con.CellAt(1, row), (Cell{' ', 0x1F}));
    EXPECT_EQ(con.CellAt(76, row), (Cell{' ', 0x1F}));
  }
  // The buffer holds rectangle row k in its row k from the first cell.
  EXPECT_EQ(con.Display().ScreenSaveBuffer[0][0], before.At(2, 13));
  EXPECT_EQ(con.Display().ScreenSaveBuffer[11][73], before.At(75, 24));
}

// There is one buffer and it does not remember where a rectangle came from. Restoring at row 2
// therefore brings back the second save, 11 rows higher: row 24 appears in row 13.
TEST(SaveRect, ASecondSaveOverwritesTheFirst) {
  HeadlessConsole screen;
  Console& con = screen.con;
  FillPattern(con);
  const ScreenFrame before = con.Frame();
  SaveRect(con, 2, 2, 74, 12);
  SaveRect(con, 2, 13, 74, 12);
  RestoreRect(con, 2, 2, 74, 12);
  EXPECT_EQ(con.CellAt(2, 2), before.At(2, 13));
  EXPECT_EQ(con.CellAt(75, 13), before.At(75, 24));
}

TEST(PressAnyKey, FullScreen) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.SetBackgroundColour(kBlue);
  FillPattern(con);
  // The first key ends the pause; the second must be thrown away with it rather than answer a
  // later question.
  screen.keys.Type("xy");
  PressAnyKey(con);
  // While waiting: the prompt at column 24 of row 25 on a cleared row, no cursor.
  const ScreenFrame& shown = screen.keys.Shown();
  // Built by hand from the frame seen while waiting, since the console itself has already cleared
  // the row by now.
  std::string row25;
  for (int column = 1; column <= 80; ++column) row25 += static_cast<char>(shown.At(column, 25).ch);
  EXPECT_EQ(row25, std::string(23, ' ') + "Press any key to continue" + std::string(32, ' '));
  EXPECT_EQ(shown.At(24, 25).attr, 0x1F);
  EXPECT_FALSE(shown.cursorVisible);
  // Afterwards: the row cleared, the cursor back, every typed key gone.
  EXPECT_EQ(screen.Row(25), std::string(80, ' '));
  EXPECT_TRUE(con.CursorVisible());
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
}

TEST(PressAnyKey, InsideTheLowerGlossaryWindow) {
  HeadlessConsole screen;
  Console& con = screen.con;
  FillPattern(con);
  const ScreenFrame before = con.Frame();
  con.SetWindow(3, 14, 73, 22);
  screen.keys.Type("k");
  PressAnyKey(con);
  // Cleared from window column 3 (screen column 5) to the window's edge (73); the prompt at
  // window column 26 (screen column 28).
  const ScreenFrame& shown = screen.keys.Shown();
  for (int column = 1; column <= 80; ++column) {
    const Cell cell = shown.At(column, 22);
    // Columns 3 and 4 belong to the window too, but the clearing starts at its third column and
    // leaves them alone.
    if (column < 5 || column > 73) {
      EXPECT_EQ(cell, before.At(column, 22)) << column;
    } else if (column >= 28 && column < 28 + 25) {
      EXPECT_EQ(cell.ch, static_cast<std::uint8_t>("Press any key to continue"[column - 28]));
    } else {
      EXPECT_EQ(cell.ch, ' ') << column;
    }
  }
  // Once the key is pressed the prompt is blanked as well: columns 5 to 73 are 69 cells.
  EXPECT_EQ(screen.Text(5, 22, 69), std::string(69, ' '));
  for (int column : {1, 4, 74, 80}) EXPECT_EQ(con.CellAt(column, 22), before.At(column, 22));
  EXPECT_EQ(con.CellAt(5, 21), before.At(5, 21));
}

TEST(RepeatChar, Counts) {
  EXPECT_EQ(RepeatChar('x', 0), "");
  EXPECT_EQ(RepeatChar('x', 3), "xxx");
  EXPECT_EQ(RepeatChar('x', 255).size(), 255u);
}

}  // namespace
}  // namespace changes
