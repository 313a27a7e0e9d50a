#include "platform/renderer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "common/cp437.h"

namespace changes {
namespace {

// The terminal's colours after SGR 0: its own, no blink.
constexpr int kPenReset = 256;

// Where the terminal's cursor stands. The column is not exact after a character outside ASCII
// (a terminal may have drawn it two columns wide) and after the last column (the terminal
// waits to wrap): then only an absolute column move tells where the next character goes.
struct Cursor {
  int row = 1;
  int column = 1;
  bool columnExact = true;
};

// PC colour order (black, blue, green, cyan, red, magenta, brown, light gray) to ANSI order.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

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

constexpr int Digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }

// Bytes written into room made for them beforehand (the plans know their length).
class Sink {
 public:
  explicit Sink(char* at) : at_(at) {}
  Sink& operator+=(char c) {
    *at_++ = c;
    return *this;
  }
  Sink& operator+=(std::string_view s) {
    append(s.data(), s.size());
    return *this;
  }
  void append(const char* bytes, std::size_t n) {
    std::memcpy(at_, bytes, n);
    at_ += n;
  }
  void append(std::size_t n, char c) {
    std::memset(at_, c, n);
    at_ += n;
  }
  const char* at() const { return at_; }

 private:
  char* at_;
};

// Makes room for n bytes at the end of out, for a Sink to fill.
char* Room(std::string& out, int n) {
  const std::size_t size = out.size();
  out.resize(size + static_cast<std::size_t>(n));
  return out.data() + size;
}

void AppendNumber(Sink& out, int n) {
  if (n >= 100) out += static_cast<char>('0' + n / 100);
  if (n >= 10) out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

// A control sequence with one count that defaults to 1 (cursor moves, erase characters).
constexpr int CountedCost(int n) { return n == 1 ? 3 : 3 + Digits(n); }
void AppendCounted(Sink& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) AppendNumber(out, n);
  out += final;
}

// Each CP437 byte as the UTF-8 of its glyph, built once from the code page's table.
struct Glyph {
  char bytes[3];  // every glyph of the code page lies in Unicode's first plane
  std::uint8_t size;
  bool ascii;  // one column wide on every terminal
};

std::array<Glyph, 256> BuildGlyphs() {
  std::array<Glyph, 256> glyphs{};
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = common::Cp437Glyph(static_cast<unsigned char>(byte));
    std::string utf8;
    common::AppendUtf8(utf8, c);
    Glyph& glyph = glyphs[byte];
    std::memcpy(glyph.bytes, utf8.data(), utf8.size());
    glyph.size = static_cast<std::uint8_t>(utf8.size());
    glyph.ascii = c < 0x80;
  }
  return glyphs;
}
const std::array<Glyph, 256> kGlyphs = BuildGlyphs();

// Bytes 0 and 0x20 show as a blank (no other glyph of the code page is a space).
constexpr bool Blank(std::uint8_t ch) { return (ch | 0x20) == 0x20; }

// Cells that look the same.
bool SameLook(const Cell& a, const Cell& b) {
  return a.attr == b.attr && (a.ch == b.ch || (Blank(a.ch) && Blank(b.ch)));
}

int FgParam(int attr) {
  const int fg = attr & 0x0F;
  return fg < 8 ? 30 + kAnsiColour[fg] : 90 + kAnsiColour[fg - 8];
}
int BgParam(int attr) { return 40 + kAnsiColour[(attr >> 4) & 7]; }

// The shortest SGR sequence from the pen (an attribute or kPenReset) to the attribute, in
// bytes; appended to out unless that is null. Only what differs (blink on 5, off 25, a text
// colour, a background), or the full form after 0 where that is shorter. From a bright text
// colour to a normal one the intensity goes back to normal (22) as well: consoles that show
// 90-97 as bold (the Linux console) keep it otherwise.
int Sgr(int pen, int attr, Sink* out) {
  if (pen == attr) return 0;
  const bool blink = (attr & 0x80) != 0;
  const int fullCost = (pen == kPenReset ? 8 : 10) + (blink ? 2 : 0);
  int changeCost = fullCost + 1;
  bool blinkChange = false, dim = false, fgChange = false, bgChange = false;
  if (pen != kPenReset) {
    blinkChange = ((pen & 0x80) != 0) != blink;
    dim = (pen & 0x08) != 0 && (attr & 0x08) == 0;
    fgChange = (pen & 0x0F) != (attr & 0x0F);
    bgChange = (pen & 0x70) != (attr & 0x70);
    const int params = blinkChange + dim + fgChange + bgChange;
    changeCost = 2 + (blinkChange ? (blink ? 1 : 2) : 0) + 2 * dim + 2 * fgChange + 2 * bgChange +
                 (params - 1) + 1;
  }
  if (out) {
    *out += "\x1b[";
    if (changeCost <= fullCost) {
      bool first = true;
      auto add = [&](int param) {
        if (!first) *out += ';';
        first = false;
        AppendNumber(*out, param);
      };
      if (blinkChange) add(blink ? 5 : 25);
      if (dim) add(22);
      if (fgChange) add(FgParam(attr));
      if (bgChange) add(BgParam(attr));
    } else {
      if (pen != kPenReset) *out += "0;";
      if (blink) *out += "5;";
      AppendNumber(*out, FgParam(attr));
      *out += ';';
      AppendNumber(*out, BgParam(attr));
    }
    *out += 'm';
  }
  return changeCost <= fullCost ? changeCost : fullCost;
}
int SgrCost(int pen, int attr) { return Sgr(pen, attr, nullptr); }

// The cheapest way to put the cursor at (column, row), in bytes; appended to out unless that
// is null. A column that is not exact is left only by an absolute column move. Moves up and
// down stay inside the 25 rows, so they never scroll (the margins are reset with each full
// redraw).
int Move(const Cursor& from, int row, int column, Sink* out) {
  // Horizontal part: 0 stay, 1 carriage return, 2 column absolute, 3 forward, 4 back spaces,
  // 5 back.
  int hWay = 2;
  int hCost = column == 1 ? 3 : 3 + Digits(column);
  if (from.columnExact && from.column == column) {
    hWay = 0;
    hCost = 0;
  } else {
    if (column == 1) {
      hWay = 1;
      hCost = 1;
    }
    if (from.columnExact && column > from.column && CountedCost(column - from.column) < hCost) {
      hWay = 3;
      hCost = CountedCost(column - from.column);
    }
    if (from.columnExact && column < from.column) {
      const int n = from.column - column;
      if (n < hCost) {
        hWay = 4;
        hCost = n;
      }
      if (CountedCost(n) < hCost) {
        hWay = 5;
        hCost = CountedCost(n);
      }
    }
  }
  // Vertical part: 0 stay, 1 line feeds, 2 down, 3 reverse index, 4 up, 5 row absolute.
  int vWay = 0;
  int vCost = 0;
  if (row != from.row) {
    vWay = 5;
    vCost = CountedCost(row);
    const int n = row > from.row ? row - from.row : from.row - row;
    if (row > from.row) {
      if (n < vCost) {
        vWay = 1;
        vCost = n;
      }
      if (CountedCost(n) < vCost) {
        vWay = 2;
        vCost = CountedCost(n);
      }
    } else {
      if (2 * n < vCost) {
        vWay = 3;
        vCost = 2 * n;
      }
      if (CountedCost(n) < vCost) {
        vWay = 4;
        vCost = CountedCost(n);
      }
    }
  }
  const int cupCost = row == 1 && column == 1 ? 3
                      : column == 1           ? 3 + Digits(row)
                                              : 4 + Digits(row) + Digits(column);
  if (cupCost < hCost + vCost) {
    if (out) {
      *out += "\x1b[";
      if (row != 1 || column != 1) AppendNumber(*out, row);
      if (column != 1) {
        *out += ';';
        AppendNumber(*out, column);
      }
      *out += 'H';
    }
    return cupCost;
  }
  if (out) {
    // The column first: after the last column the terminal waits to wrap, and a carriage
    // return or column move ends that before any move down.
    switch (hWay) {
      case 1:
        *out += '\r';
        break;
      case 2:
        AppendCounted(*out, column, 'G');
        break;
      case 3:
        AppendCounted(*out, column - from.column, 'C');
        break;
      case 4:
        out->append(static_cast<std::size_t>(from.column - column), '\b');
        break;
      case 5:
        AppendCounted(*out, from.column - column, 'D');
        break;
      default:
        break;
    }
    switch (vWay) {
      case 1:
        out->append(static_cast<std::size_t>(row - from.row), '\n');
        break;
      case 2:
        AppendCounted(*out, row - from.row, 'B');
        break;
      case 3:
        for (int i = row; i < from.row; ++i) *out += "\x1bM";
        break;
      case 4:
        AppendCounted(*out, from.row - row, 'A');
        break;
      case 5:
        AppendCounted(*out, row, 'd');
        break;
      default:
        break;
    }
  }
  return hCost + vCost;
}

// The cost of a move along a row: Move without a change of row.
int Along(int from, bool exact, int to) {
  if (exact && from == to) return 0;
  int cost = to == 1 ? 1 : 3 + Digits(to);
  if (exact) {
    const int n = to > from ? to - from : from - to;
    if (to > from) {
      cost = std::min(cost, CountedCost(n));
    } else {
      cost = std::min(cost, std::min(n, CountedCost(n)));
    }
  }
  return cost;
}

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

// Plans and writes the bytes for one row whose cells changed: the cheapest sequence of moves,
// colour changes, cells and erases that leaves the row as the frame has it. Dynamic
// programming over the states of the terminal from the row's first change to its last: the
// column the cursor stands at, the pen, and whether the column is exact. The changed cells
// are drawn in units (runs of one colour, all in ASCII or all outside it, not a long run of
// blanks): no cheaper plan stops inside one.
class RowPlanner {
 public:
  // Draws the row. After the last row of a frame the cursor goes to the frame's (column,
  // row), given here, and that move counts in the plan; after other rows where the next plan
  // starts is not known yet.
  void Draw(const Cell* want, const Cell* shown, int row, std::optional<Cursor> then,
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

 private:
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
  bool Erasable(int column) const {
    const Cell& cell = Want(column);
    return Blank(cell.ch) && (cell.attr & 0x80) == 0;
  }

  // Which cells differ, where the next differing one is, the runs of blanks and the units,
  // from where the plan may start to the last change; the pens and the colour changes
  // between them.
  void Prepare(const Cell* shown, int pen, const Cursor& cursor) {
    auto differs = [&](int c) { return shown == nullptr || !SameLook(want_[c - 1], shown[c - 1]); };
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
      while (runStart > 1 && Erasable(runStart - 1) &&
             Want(runStart - 1).attr == Want(first_).attr) {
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
      cellPen_[c] =
          c > base_ && Want(c - 1).attr == cell.attr ? cellPen_[c - 1] : AddPen(cell.attr);
      reached_[c] = false;
    }
    reached_[last_ + 1] = false;
    next_[last_ + 1] = 0;
    runEnd_[last_ + 1] = 0;
    for (int c = last_; c >= base_; --c) {
      const Glyph& glyph = kGlyphs[Want(c).ch];
      next_[c] = changed_[c] ? c : next_[c + 1];
      runEnd_[c] = !erasable_[c]                                           ? 0
                   : runEnd_[c + 1] != 0 && cellPen_[c + 1] == cellPen_[c] ? runEnd_[c + 1]
                                                                           : c + 1;
      longBlank_[c] = erasable_[c] && runEnd_[c] - runStart_[c] >= kMinErase;
      const bool joins =
          changed_[c] && c < last_ && changed_[c + 1] && cellPen_[c + 1] == cellPen_[c] &&
          kGlyphs[Want(c + 1).ch].ascii == glyph.ascii && longBlank_[c + 1] == longBlank_[c];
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

  int AddPen(int pen) {
    if (penIndex_[pen] < 0) {
      penIndex_[pen] = static_cast<std::int16_t>(pens_.size());
      pens_.push_back(pen);
    }
    return penIndex_[pen];
  }

  // States are numbered column by column; within a column by pen, the inexact column first.
  int Index(int column, int pen, bool exact) const {
    return ((column - base_) * penCount_ + pen) * 2 + (exact ? 1 : 0);
  }
  int Sgr(int from, int to) const { return sgr_[from * penCount_ + to]; }
  // The changed columns from `column` on (0: none), and up to it.
  int NextChanged(int column) const { return column > last_ ? 0 : next_[column]; }
  int PreviousChanged(int column) const {
    return column < base_ ? 0 : previous_[std::min(column, last_)];
  }

  // Whether the unit from this column may be drawn: changed cells, unless too many blanks;
  // unchanged ones only in a short stretch between changes, or just before the first.
  bool Drawable(int column) const {
    if (changed_[column]) return !longBlank_[column] || unitEnd_[column] - column < kMaxBlanks;
    if (column < first_) return column >= first_ - kMaxLead;
    return next_[column] != 0 && next_[column] - previous_[column] - 1 <= kMaxGap;
  }

  void Relax(int column, int pen, bool exact, int cost, int from, Step step, int count = 0) {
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
  int Onwards(int column, bool exact) const {
    return then_ ? Move(Cursor{row_, column, exact}, then_->row, then_->column, nullptr) : 0;
  }
  void Finish(int column, int pen, int cost, int from, Step step, int count) {
    const int total = cost + Onwards(column, true);
    if (total >= done_.total) return;
    done_ =
        Done{total, cost,
             -1,    column,
             pen,   Back{static_cast<std::int16_t>(from), step, static_cast<std::uint8_t>(count)}};
  }

  void Plan(const Cursor& cursor) {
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
          Relax(x + 1, a, true, cost + kGlyphs[Want(x).ch].size, -1, kEraseLeftPrint, x);
        }
        if (PreviousChanged(runLast) == runLast) break;
      }
    }
    for (int c = base_; c <= last_; ++c) {
      if (!reached_[c]) continue;
      const bool ascii = kGlyphs[Want(c).ch].ascii;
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

  // The cheapest plan, written out: the cursor and pen follow it.
  void Write(Cursor& cursor, int& pen, Sink& out) {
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
          const Glyph& glyph = kGlyphs[Want(c).ch];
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

  const Cell* want_ = nullptr;
  int row_ = 0;
  std::optional<Cursor> then_;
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
  std::array<std::int16_t, kPenReset + 1> penIndex_ = [] {
    std::array<std::int16_t, kPenReset + 1> index{};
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

}  // namespace

std::string SgrForAttr(std::uint8_t attr) {
  char buffer[16];
  Sink out(buffer);
  out += "\x1b[0;";
  if (attr & 0x80) out += "5;";
  AppendNumber(out, FgParam(attr));
  out += ';';
  AppendNumber(out, BgParam(attr));
  out += 'm';
  return std::string(buffer, static_cast<std::size_t>(out.at() - buffer));
}

std::string Renderer::Render(const ScreenFrame& frame) {
  const bool full = !valid_;
  // (The cells compared as one block of bytes: comparing them one by one takes longer.)
  static_assert(sizeof(Cell) == 2 && sizeof(frame.cells) == 2 * kScreenColumns * kScreenRows);
  if (!full && std::memcmp(frame.cells.data(), shown_.cells.data(), sizeof frame.cells) == 0 &&
      frame.cursorColumn == shown_.cursorColumn && frame.cursorRow == shown_.cursorRow &&
      frame.cursorVisible == shown_.cursorVisible) {
    return {};
  }
  // The first changed column of each row, 0 where none changed.
  std::array<int, kScreenRows + 1> firstChange{};
  bool awayFromCursor = false;  // cells to draw on a row other than the cursor's
  for (int row = 1; row <= kScreenRows; ++row) {
    const Cell* want = &frame.At(1, row);
    const Cell* have = &shown_.At(1, row);
    if (full) {
      firstChange[row] = 1;
    } else if (std::memcmp(want, have, sizeof(Cell) * kScreenColumns) != 0) {
      for (int c = 0; c < kScreenColumns && firstChange[row] == 0; ++c) {
        if (!SameLook(want[c], have[c])) firstChange[row] = c + 1;
      }
    }
    if (firstChange[row] != 0 && row != frame.cursorRow) awayFromCursor = true;
  }

  std::string out;
  out.reserve(full ? 2048 : 128);
  if (full) {
    // Margins and colours reset, the screen cleared in the terminal's own colours (beyond
    // the 80 x 25 cells of a larger terminal nothing else is drawn).
    out += "\x1b[?25l\x1b[m\x1b[r\x1b[H\x1b[2J";
    cursorShown_ = false;
    pen_ = kPenReset;
    cursorRow_ = 1;
    cursorColumn_ = 1;
  } else if (cursorShown_ && (!frame.cursorVisible || awayFromCursor)) {
    // Hidden while cells are drawn elsewhere than on its own row, so it does not flit about.
    out += "\x1b[?25l";
    cursorShown_ = false;
  }
  // Each frame ends with the cursor put where the frame has it: its column is exact.
  Cursor cursor{cursorRow_, cursorColumn_, true};
  static thread_local RowPlanner planner;
  int lastRow = kScreenRows;
  while (lastRow > 0 && firstChange[lastRow] == 0) --lastRow;
  for (int row = 1; row <= lastRow; ++row) {
    if (firstChange[row] == 0) continue;
    std::optional<Cursor> then;
    if (row == lastRow) then = Cursor{frame.cursorRow, frame.cursorColumn, true};
    planner.Draw(&frame.At(1, row), full ? nullptr : &shown_.At(1, row), row, then, cursor, pen_,
                 out);
  }
  Sink move(Room(out, Move(cursor, frame.cursorRow, frame.cursorColumn, nullptr)));
  Move(cursor, frame.cursorRow, frame.cursorColumn, &move);
  cursorRow_ = frame.cursorRow;
  cursorColumn_ = frame.cursorColumn;
  if (frame.cursorVisible && !cursorShown_) {
    out += "\x1b[?25h";
    cursorShown_ = true;
  }
  shown_ = frame;
  valid_ = true;
  return out;
}

}  // namespace changes
