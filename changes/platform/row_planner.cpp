#include "platform/row_planner.h"

#include <algorithm>
#include <cassert>

namespace changes {

using namespace terminal_bytes;

namespace {

// How far the plan of a row looks for unchanged cells worth sending again instead of moving
// over them. Colour changes never cost less in two steps than in one, so sending cells again
// only pays where they are fewer than the bytes of the move they save: a move along a row
// takes at most 5 bytes, a move onto a row at least 1 and at most 8.
constexpr int kMaxGap = 4;   // unchanged cells between two changed ones
constexpr int kMaxLead = 6;  // unchanged cells before the first changed one of a row
// Blanks of one colour are worth erasing (ECH, 4 or 5 bytes, and a move beyond them) only
// where there are at least 5 of them; and 10 or more changed ones are never drawn one by one.
constexpr int kMinErase = 5;
constexpr int kMaxBlanks = 10;

}  // namespace

void RowPlanner::Draw(const Cell* want, const Cell* shown, int row, std::optional<Cursor> then,
                      Cursor& cursor, int& pen, std::string& text) {
  want_ = want;
  row_ = row;
  then_ = then;
  Prepare(shown, pen, cursor);
  Plan(cursor);
  Sink out(Room(text, done_.cost));
  [[maybe_unused]] const char* start = out.at();
  Write(cursor, pen, out);
  assert(out.at() - start == done_.cost);
}

bool RowPlanner::Erasable(int column) const {
  const Cell& cell = Want(column);
  return Blank(cell) && (cell.attr & 0x80) == 0;
}

void RowPlanner::Prepare(const Cell* shown, int pen, const Cursor& cursor) {
  // The two halves of a wide character, in the frame or on the terminal, are drawn together:
  // a terminal that writes over one half of a wide character clears the other.
  bool halves = false;
  for (int c = 1; c <= kScreenColumns; ++c) {
    differs_[c] = shown == nullptr || !SameLook(want_[c - 1], shown[c - 1]);
    halves = halves || IsRightHalf(want_[c - 1]) || (shown != nullptr && IsRightHalf(shown[c - 1]));
  }
  if (halves && shown != nullptr) {
    auto paired = [&](int c) { return IsRightHalf(want_[c - 1]) || IsRightHalf(shown[c - 1]); };
    for (int c = 2; c <= kScreenColumns; ++c) {
      if (paired(c) && differs_[c - 1]) differs_[c] = true;
    }
    for (int c = kScreenColumns; c >= 2; --c) {
      if (paired(c) && differs_[c]) differs_[c - 1] = true;
    }
  }
  auto differs = [&](int c) { return differs_[c]; };
  first_ = 1;
  while (first_ < kScreenColumns && !differs(first_)) ++first_;
  assert(differs(first_));  // only rows with a change are drawn
  last_ = kScreenColumns;
  while (last_ > first_ && !differs(last_)) --last_;
  // The plan starts at the first change, or a little before it to draw the cells between,
  // or where the blanks that reach the first change begin, to erase them from there: in the
  // cursor's column or at the row's start.
  lead_ = first_ > kMaxLead ? first_ - kMaxLead : 1;
  base_ = lead_;
  leadingRunEnd_ = 1;  // (looked for up to the last change only)
  while (leadingRunEnd_ <= last_ && Erasable(leadingRunEnd_) &&
         Want(leadingRunEnd_).attr == Want(1).attr) {
    ++leadingRunEnd_;
  }
  eraseStarts_ = 0;
  if (Erasable(first_)) {
    int runStart = first_;
    while (runStart > 1 && Erasable(runStart - 1) && Want(runStart - 1).attr == Want(first_).attr) {
      --runStart;
    }
    if (cursor.columnExact && cursor.column >= runStart && cursor.column < first_) {
      eraseStart_[eraseStarts_++] = cursor.column;
    }
    if (runStart == 1 && !(cursor.columnExact && cursor.column == 1) && first_ > 1) {
      eraseStart_[eraseStarts_++] = 1;
    }
    for (int i = 0; i < eraseStarts_; ++i) base_ = std::min(base_, eraseStart_[i]);
  }

  for (int p : pens_) penIndex_[p] = -1;
  pens_.clear();
  AddPen(pen);
  AddPen(Want(1).attr);
  for (int c = base_; c <= last_; ++c) {
    const Cell& cell = Want(c);
    changed_[c] = c >= first_ && differs(c);
    previous_[c] = changed_[c] ? c : c > base_ ? previous_[c - 1] : 0;
    erasable_[c] = Erasable(c);
    runStart_[c] = erasable_[c] && c > base_ && erasable_[c - 1] && Want(c - 1).attr == cell.attr
                       ? runStart_[c - 1]
                       : c;
    cellPen_[c] = c > base_ && Want(c - 1).attr == cell.attr ? cellPen_[c - 1] : AddPen(cell.attr);
    if (cell.other == 0) {
      glyph_[c] = &kGlyphs[cell.ch];
    } else {
      otherGlyph_[c] = OtherGlyphAt(want_, c);
      glyph_[c] = &otherGlyph_[c];
    }
    reached_[c] = false;
  }
  reached_[last_ + 1] = false;
  next_[last_ + 1] = 0;
  runEnd_[last_ + 1] = 0;
  for (int c = last_; c >= base_; --c) {
    const Glyph& glyph = *glyph_[c];
    next_[c] = changed_[c] ? c : next_[c + 1];
    runEnd_[c] = !erasable_[c]                                           ? 0
                 : runEnd_[c + 1] != 0 && cellPen_[c + 1] == cellPen_[c] ? runEnd_[c + 1]
                                                                         : c + 1;
    longBlank_[c] = erasable_[c] && runEnd_[c] - runStart_[c] >= kMinErase;
    // (The second half of a wide character is always in the unit of its first.)
    const bool joins =
        c < last_ && (glyph_[c + 1]->size == 0 ||
                      (changed_[c] && changed_[c + 1] && cellPen_[c + 1] == cellPen_[c] &&
                       glyph_[c + 1]->ascii == glyph.ascii && longBlank_[c + 1] == longBlank_[c]));
    unitEnd_[c] = joins ? unitEnd_[c + 1] : c + 1;
    unitBytes_[c] = glyph.size + (joins ? unitBytes_[c + 1] : 0);
  }

  penCount_ = static_cast<int>(pens_.size());
  sgr_.resize(static_cast<std::size_t>(penCount_ * penCount_));
  for (int p = 0; p < penCount_; ++p) {
    for (int q = 0; q < penCount_; ++q) sgr_[p * penCount_ + q] = SgrCost(pens_[p], pens_[q]);
  }
  // A column's states get their costs when it is first reached.
  const std::size_t states = static_cast<std::size_t>((last_ + 2 - base_) * penCount_ * 2);
  if (cost_.size() < states) {
    cost_.resize(states);
    back_.resize(states);
  }
  done_ = Done{};
}

int RowPlanner::AddPen(int pen) {
  if (penIndex_[pen] < 0) {
    penIndex_[pen] = static_cast<std::int16_t>(pens_.size());
    pens_.push_back(pen);
  }
  return penIndex_[pen];
}

int RowPlanner::Index(int column, int pen, bool exact) const {
  return ((column - base_) * penCount_ + pen) * 2 + (exact ? 1 : 0);
}

int RowPlanner::PreviousChanged(int column) const {
  return column < base_ ? 0 : previous_[std::min(column, last_)];
}

bool RowPlanner::Drawable(int column) const {
  if (glyph_[column]->size == 0) return false;  // the second half of a wide character
  if (changed_[column]) return !longBlank_[column] || unitEnd_[column] - column < kMaxBlanks;
  if (column < first_) return column >= first_ - kMaxLead;
  return next_[column] != 0 && next_[column] - previous_[column] - 1 <= kMaxGap;
}

void RowPlanner::Relax(int column, int pen, bool exact, int cost, int from, Step step, int count) {
  if (!reached_[column]) {
    reached_[column] = true;
    const auto begin = cost_.begin() + Index(column, 0, false);
    std::fill(begin, begin + penCount_ * 2, INT_MAX);
  }
  const int index = Index(column, pen, exact);
  if (cost >= cost_[static_cast<std::size_t>(index)]) return;
  cost_[static_cast<std::size_t>(index)] = cost;
  back_[static_cast<std::size_t>(index)] =
      Back{static_cast<std::int16_t>(from), step, static_cast<std::uint8_t>(count)};
}

int RowPlanner::Onwards(int column, bool exact) const {
  return then_ ? Move(Cursor{row_, column, exact}, then_->row, then_->column, nullptr) : 0;
}

void RowPlanner::Finish(int column, int pen, int cost, int from, Step step, int count) {
  const int total = cost + Onwards(column, true);
  if (total >= done_.total) return;
  done_ = Done{
      total,  cost, -1,
      column, pen,  Back{static_cast<std::int16_t>(from), step, static_cast<std::uint8_t>(count)}};
}

void RowPlanner::Plan(const Cursor& cursor) {
  // Onto the row at the first change, a little before it (where the move there is shorter
  // by more than the cells between), or where the blanks reaching it begin.
  const int direct = Move(cursor, row_, first_, nullptr);
  Relax(first_, 0, true, direct, -1, kEnter);
  for (int c = std::max(lead_, first_ - direct + 2); c < first_; ++c) {
    Relax(c, 0, true, Move(cursor, row_, c, nullptr), -1, kEnter);
  }
  for (int i = 0; i < eraseStarts_; ++i) {
    Relax(eraseStart_[i], 0, true, Move(cursor, row_, eraseStart_[i], nullptr), -1, kEnter);
  }
  // Onto the row where its leading blanks end, or at the last change among them, erasing the
  // row up to there (EL 1).
  if (const int runLast = leadingRunEnd_ - 1; PreviousChanged(runLast) != 0) {
    const int a = penIndex_[Want(1).attr];
    for (int x : {runLast, PreviousChanged(runLast)}) {
      const int cost = Move(cursor, row_, x, nullptr) + Sgr(0, a) + 4;
      const int j = NextChanged(x + 1);
      if (j == 0) {
        Finish(x, a, cost, -1, kEraseLeftStop, x);
      } else {
        Relax(j, a, true, cost + Along(x, true, j), -1, kEraseLeftJump, x);
        Relax(x + 1, a, true, cost + glyph_[x]->size, -1, kEraseLeftPrint, x);
      }
      if (PreviousChanged(runLast) == runLast) break;
    }
  }
  for (int c = base_; c <= last_; ++c) {
    if (!reached_[c]) continue;
    const bool ascii = glyph_[c]->ascii;
    const int cellPen = cellPen_[c];
    const bool drawable = Drawable(c);
    const int after = unitEnd_[c];
    const int bytes = unitBytes_[c];
    const bool afterExact = ascii && after <= kScreenColumns;
    const int j = next_[c];  // there is one: c <= last_
    const int run = runEnd_[c] != 0 ? previous_[runEnd_[c] - 1] - c + 1 : 0;
    for (int p = 0; p < penCount_; ++p) {
      const int loose = Index(c, p, false);
      // Where the column is not exact: only more characters outside ASCII, or an absolute
      // column move.
      if (const int cost = cost_[static_cast<std::size_t>(loose)]; cost != INT_MAX) {
        if (drawable && !ascii) {
          Relax(after, cellPen, false, cost + Sgr(p, cellPen) + bytes, loose, kPrint);
        }
        Relax(j, p, true, cost + Along(c, false, j), loose, kJump);
      }
      const int exact = loose + 1;
      const int cost = cost_[static_cast<std::size_t>(exact)];
      if (cost == INT_MAX) continue;
      if (drawable) {
        Relax(after, cellPen, afterExact, cost + Sgr(p, cellPen) + bytes, exact, kPrint);
      }
      if (j > c) Relax(j, p, true, cost + Along(c, true, j), exact, kJump);
      // Erasing the blanks from here to the last change among them; the cursor stays.
      if (run >= 2) {
        const int erase = cost + Sgr(p, cellPen) + CountedCost(run);
        const int beyond = next_[c + run];
        if (beyond == 0) {
          Finish(c, cellPen, erase, exact, kEraseStop, run);
        } else {
          Relax(beyond, cellPen, true, erase + Along(c, true, beyond), exact, kEraseJump, run);
        }
      }
    }
  }
  // Or the row done with its last change drawn.
  for (int p = 0; reached_[last_ + 1] && p < penCount_; ++p) {
    for (bool exact : {false, true}) {
      const int at = Index(last_ + 1, p, exact);
      const int cost = cost_[static_cast<std::size_t>(at)];
      if (cost == INT_MAX) continue;
      const int total = cost + Onwards(last_ + 1, exact);
      if (total < done_.total) done_ = Done{total, cost, at, 0, 0, Back{}};
    }
  }
}

void RowPlanner::Write(Cursor& cursor, int& pen, Sink& out) {
  assert(done_.cost != INT_MAX);
  // The path back from the end, then forwards.
  path_.clear();
  int at = done_.state;
  if (at < 0) {
    path_.push_back(-1);  // the finishing erase
    at = done_.back.from;
  }
  for (; at >= 0; at = back_[static_cast<std::size_t>(at)].from) path_.push_back(at);
  const int perColumn = penCount_ * 2;
  for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
    const bool finishing = *it < 0;
    const Back& back = finishing ? done_.back : back_[static_cast<std::size_t>(*it)];
    const int column = finishing ? done_.column : base_ + *it / perColumn;
    const int nodePen = pens_[finishing ? done_.pen : *it % perColumn / 2];
    const bool exact = finishing || *it % 2 != 0;
    auto sgr = [&](int attr) {
      changes::Sgr(pen, attr, &out);
      pen = attr;
    };
    auto print = [&](int from, int to) {
      sgr(Want(from).attr);
      for (int c = from; c < to; ++c) {
        const Glyph& glyph = *glyph_[c];
        out.append(glyph.bytes, glyph.size);
      }
    };
    switch (back.step) {
      case kEnter:
      case kJump:
        Move(cursor, row_, column, &out);
        break;
      case kPrint:
        print(cursor.column, column);
        break;
      case kEraseJump:
      case kEraseStop:
        sgr(nodePen);
        AppendCounted(out, back.count, 'X');
        if (back.step == kEraseJump) Move(cursor, row_, column, &out);
        break;
      case kEraseLeftPrint:
      case kEraseLeftJump:
      case kEraseLeftStop:
        Move(cursor, row_, back.count, &out);
        sgr(nodePen);
        out += "\x1b[1K";
        if (back.step == kEraseLeftPrint) print(back.count, back.count + 1);
        if (back.step == kEraseLeftJump) {
          Move(Cursor{row_, back.count, true}, row_, column, &out);
        }
        break;
    }
    cursor = Cursor{row_, column, exact};
  }
}

}  // namespace changes
