// The renderer's planner of one row: of all the ways to bring a row of the terminal from what
// it shows to what the frame has (cursor moves, colour changes, cells sent again, erases), the
// one of the fewest bytes. It keeps its tables from row to row, so that a frame makes no
// allocations once they have grown.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/console_backend.h"
#include "platform/terminal_bytes.h"

namespace changes {

// Plans and writes the bytes for one row whose cells changed: the cheapest sequence of moves,
// colour changes, cells and erases that leaves the row as the frame has it. Dynamic
// programming over the states of the terminal from the row's first change to its last: the
// column the cursor stands at, the pen, and whether the column is exact. The changed cells
// are drawn in units (runs of one colour, all in ASCII or all outside it, not a long run of
// blanks; a wide character whole): no cheaper plan stops inside one.
class RowPlanner {
 public:
  // Draws the row. After the last row of a frame the cursor goes to the frame's (column,
  // row), given here, and that move counts in the plan; after other rows where the next plan
  // starts is not known yet.
  void Draw(const Cell* want, const Cell* shown, int row,
            std::optional<terminal_bytes::Cursor> then, terminal_bytes::Cursor& cursor, int& pen,
            std::string& text);

 private:
  // How a step of a row's plan reaches its state.
  enum Step : std::uint8_t {
    kEnter,           // the cursor moved onto the row
    kPrint,           // the cell under the cursor drawn
    kJump,            // the cursor moved along the row
    kEraseJump,       // blank cells erased from the cursor (ECH), then the cursor moved along
    kEraseStop,       // blank cells erased from the cursor, and the row done
    kEraseLeftPrint,  // moved onto the row, erased its start (EL 1), and the cell drawn again
    kEraseLeftJump,   // moved onto the row, erased its start, and the cursor moved along
    kEraseLeftStop,   // moved onto the row, erased its start, and the row done
  };

  // How the cheapest way found to a state of the row goes on from the state before.
  struct Back {
    std::int16_t from = -1;  // the state before; -1 at the row's start
    Step step = kEnter;
    // The cells erased (kEraseJump, kEraseStop), or the column erased up to (kEraseLeft*).
    std::uint8_t count = 0;
  };

  // The cheapest state found with the whole row drawn (counting the move on from it): a state
  // of the grid past the last change, or one that a finishing erase reaches (its column is
  // exact).
  struct Done {
    int total = INT_MAX;
    int cost = INT_MAX;
    int state = -1;  // the grid's state, or -1 for a finishing erase
    int column = 0;  // where a finishing erase leaves the cursor, its pen and how it came
    int pen = 0;
    Back back;
  };

  const Cell& Want(int column) const { return want_[column - 1]; }
  bool Erasable(int column) const;

  // Which cells differ, where the next differing one is, the runs of blanks and the units,
  // from where the plan may start to the last change; the pens and the colour changes
  // between them.
  void Prepare(const Cell* shown, int pen, const terminal_bytes::Cursor& cursor);

  int AddPen(int pen);

  // States are numbered column by column; within a column by pen, the inexact column first.
  int Index(int column, int pen, bool exact) const;
  int Sgr(int from, int to) const { return sgr_[from * penCount_ + to]; }
  // The changed columns from `column` on (0: none), and up to it.
  int NextChanged(int column) const { return column > last_ ? 0 : next_[column]; }
  int PreviousChanged(int column) const;

  // Whether the unit from this column may be drawn: changed cells, unless too many blanks;
  // unchanged ones only in a short stretch between changes, or just before the first.
  bool Drawable(int column) const;

  void Relax(int column, int pen, bool exact, int cost, int from, Step step, int count = 0);
  int Onwards(int column, bool exact) const;
  void Finish(int column, int pen, int cost, int from, Step step, int count);

  void Plan(const terminal_bytes::Cursor& cursor);

  // The cheapest plan, written out: the cursor and pen follow it.
  void Write(terminal_bytes::Cursor& cursor, int& pen, terminal_bytes::Sink& out);

  const Cell* want_ = nullptr;
  int row_ = 0;
  std::optional<terminal_bytes::Cursor> then_;
  int first_ = 0, last_ = 0;  // the first and last changed columns
  int lead_ = 1;              // where drawing the cells before the first change may start
  int eraseStart_[2] = {};    // where erasing the blanks up to the first change may start:
  int eraseStarts_ = 0;       // in the cursor's column, at the row's start
  int leadingRunEnd_ = 1;     // past the blanks of one colour at the row's start
  int base_ = 1;              // the first column of the plan's states
  int penCount_ = 0;
  // By column, from base_ to last_ + 1:
  template <typename T>
  using Columns = std::array<T, kScreenColumns + 2>;
  Columns<bool> changed_{};
  Columns<bool> erasable_{};   // a blank that an erase gives (no blink)
  Columns<bool> longBlank_{};  // in a run of at least kMinErase erasable blanks of one colour
  Columns<bool> reached_{};    // a state of the column has a cost
  Columns<int> next_{};        // the first changed column from here on, 0 for none
  Columns<int> previous_{};    // the last changed column up to here, 0 for none
  Columns<int> runStart_{};    // where the erasable blanks of one colour up to here begin
  Columns<int> runEnd_{};      // past the erasable blanks of one colour from here, 0 for none
  Columns<int> unitEnd_{};     // past the unit drawn from here
  Columns<int> unitBytes_{};   // the bytes of the unit's characters
  Columns<int> cellPen_{};
  Columns<const terminal_bytes::Glyph*> glyph_{};  // the code page's, or one of otherGlyph_
  Columns<terminal_bytes::Glyph> otherGlyph_{};      // of characters beyond the code page
  Columns<bool> differs_{};  // from column 1: the cell differs from what the terminal shows
  std::array<std::int16_t, terminal_bytes::kPenReset + 1> penIndex_ = [] {
    std::array<std::int16_t, terminal_bytes::kPenReset + 1> index{};
    index.fill(-1);
    return index;
  }();
  std::vector<int> pens_;
  std::vector<int> sgr_;  // the colour change from pen to pen
  std::vector<int> cost_;
  std::vector<Back> back_;
  Done done_;
  std::vector<int> path_;
};

}  // namespace changes
