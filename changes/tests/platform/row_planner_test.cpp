// The row planner's choices, one row at a time: what it sends again, what it moves over, what
// it erases, where it changes colour, and how it moves after a character that is not ASCII.
#include "platform/row_planner.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace changes {
namespace {

using Row = std::array<Cell, kScreenColumns>;

// A row of blanks in light gray on black, with `text` from `column` on in `attr`.
Row RowWith(int column, std::string_view text, std::uint8_t attr = 0x07) {
  Row row;
  row.fill(Cell{' ', 0x07});
  for (std::size_t i = 0; i < text.size(); ++i) {
    row[column - 1 + i] = Cell{static_cast<std::uint8_t>(text[i]), attr};
  }
  return row;
}

struct PlanCase {
  const char* what;
  Row shown;
  Row want;
  int cursorColumn;  // on the row, exact
  std::string bytes;
  int columnAfter;
  bool exactAfter;
  int penAfter;
};

TEST(RowPlanner, ChoosesTheFewestBytes) {
  const Row blank = RowWith(1, "");
  const PlanCase cases[] = {
      // Three unchanged cells between two changes cost less sent again than a move over them
      // (4 bytes); the move to the first change is the shorter forward one (not CHA, 5 bytes).
      {"short gap sent again", blank, RowWith(10, "a   b"), 1, "\x1b[9Ca   b", 15, true, 0x07},
      // Six cost more than the move.
      {"long gap moved over", blank, RowWith(10, "a      b"), 1, "\x1b[9Ca\x1b[6Cb", 18, true,
       0x07},
      // Eight blanks that replace text are erased from the cursor (ECH, 4 bytes), the cursor
      // staying where it is.
      {"long blanks erased", RowWith(1, "XXXXXXXX"), blank, 1, "\x1b[8X", 1, true, 0x07},
      // Three are sent as blanks: fewer bytes than the erase.
      {"short blanks sent", RowWith(1, "XXX"), blank, 1, "   ", 4, true, 0x07},
      // Only the text colour changes: one parameter, not the full form.
      {"colour changed as far as it differs", blank, RowWith(1, "a", 0x0E), 1, "\x1b[93ma", 2,
       true, 0x0E},
      // A full block may be drawn two columns wide: the column after it is not known, and only
      // an absolute column move finds the next change.
      // Blinking blanks are no erase: an erase gives blanks without blink.
      {"blinking blanks sent", RowWith(1, "XXXXXXXX"), RowWith(1, "        ", 0x87), 1,
       "\x1b[5m        ", 9, true, 0x87},
      {"column move after a wide glyph", blank, RowWith(1, "\xDB        b"), 1,
       "\xE2\x96\x88\x1b[10Gb", 11, true, 0x07},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.what);
    RowPlanner planner;
    terminal_bytes::Cursor cursor{5, c.cursorColumn, true};
    int pen = 0x07;
    std::string out;
    planner.Draw(c.want.data(), c.shown.data(), 5, std::nullopt, cursor, pen, out);
    EXPECT_EQ(out, c.bytes);
    EXPECT_EQ(cursor.row, 5);
    EXPECT_EQ(cursor.column, c.columnAfter);
    EXPECT_EQ(cursor.columnExact, c.exactAfter);
    EXPECT_EQ(pen, c.penAfter);
  }
}

// Where the cursor goes after the row counts in the plan: six blanks are erased when the row is
// all there is to it, and sent as blanks when the cursor is to stand after them.
TEST(RowPlanner, CountsTheMoveToWhereTheCursorGoesNext) {
  const Row shown = RowWith(1, "XXXXXX");
  const Row want = RowWith(1, "");
  const struct {
    std::optional<terminal_bytes::Cursor> then;
    std::string bytes;
  } cases[] = {
      {std::nullopt, "\x1b[6X"},
      {terminal_bytes::Cursor{5, 7, true}, "      "},
  };
  for (const auto& c : cases) {
    RowPlanner planner;
    terminal_bytes::Cursor cursor{5, 1, true};
    int pen = 0x07;
    std::string out;
    planner.Draw(want.data(), shown.data(), 5, c.then, cursor, pen, out);
    EXPECT_EQ(out, c.bytes) << (c.then ? "then column 7" : "row last");
  }
}

}  // namespace
}  // namespace changes
