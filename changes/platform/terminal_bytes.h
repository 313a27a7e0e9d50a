// The byte-level pieces the renderer and its row planner are made of: the terminal's cursor,
// room written into, counts, the glyphs of code page 437 as UTF-8, colour changes (SGR) and
// cursor moves, each with its cost in bytes. Used inside the platform floor only.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/cp437.h"
#include "common/typed_text.h"
#include "platform/cells.h"
#include "platform/console_backend.h"

namespace changes::terminal_bytes {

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
inline char* Room(std::string& out, int n) {
  const std::size_t size = out.size();
  out.resize(size + static_cast<std::size_t>(n));
  return out.data() + size;
}

inline void AppendNumber(Sink& out, int n) {
  if (n >= 100) out += static_cast<char>('0' + n / 100);
  if (n >= 10) out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

// A control sequence with one count that defaults to 1 (cursor moves, erase characters).
constexpr int CountedCost(int n) { return n == 1 ? 3 : 3 + Digits(n); }
inline void AppendCounted(Sink& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) AppendNumber(out, n);
  out += final;
}

// What a cell sends: the UTF-8 of its character. Each CP437 byte's is built once from the code
// page's table.
struct Glyph {
  char bytes[4];
  std::uint8_t size;
  bool ascii;  // one column wide on every terminal
};

inline std::array<Glyph, 256> BuildGlyphs() {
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
inline const std::array<Glyph, 256> kGlyphs = BuildGlyphs();

// The glyph of the cell at `column` (1-based) of a row: a byte's of the code page, or the UTF-8
// of a character beyond it. The second half of a wide character sends nothing: the terminal
// drew it with the first. (A half without its other, which no frame holds, is a blank, and a
// wide character without room, one of no width or none at all, '?'.)
Glyph OtherGlyphAt(const Cell* row, int column);
inline Glyph GlyphAt(const Cell* row, int column) {
  const Cell& cell = row[column - 1];
  return cell.other == 0 ? kGlyphs[cell.ch] : OtherGlyphAt(row, column);
}
inline Glyph OtherGlyphAt(const Cell* row, int column) {
  const Cell& cell = row[column - 1];
  if (IsRightHalf(cell)) {
    return column > 1 && IsWideCharacter(row[column - 2]) ? Glyph{{}, 0, false} : kGlyphs[' '];
  }
  const int width = common::CharacterWidth(cell.other);
  if (width == 0 || cell.other > 0x10FFFF ||
      (width == 2 && (column == kScreenColumns || !IsRightHalf(row[column])))) {
    return kGlyphs['?'];
  }
  std::string utf8;
  common::AppendUtf8(utf8, cell.other);
  Glyph glyph{{}, static_cast<std::uint8_t>(utf8.size()), false};
  std::memcpy(glyph.bytes, utf8.data(), utf8.size());
  return glyph;
}

// Bytes 0 and 0x20 show as a blank (no other glyph of the code page is a space).
constexpr bool Blank(std::uint8_t ch) { return (ch | 0x20) == 0x20; }
constexpr bool Blank(const Cell& cell) { return cell.other == 0 && Blank(cell.ch); }

// Cells that look the same.
inline bool SameLook(const Cell& a, const Cell& b) {
  return a.attr == b.attr && a.other == b.other &&
         (a.ch == b.ch || (a.other == 0 && Blank(a.ch) && Blank(b.ch)));
}

inline int FgParam(int attr) {
  const int fg = attr & 0x0F;
  return fg < 8 ? 30 + kAnsiColour[fg] : 90 + kAnsiColour[fg - 8];
}
inline int BgParam(int attr) { return 40 + kAnsiColour[(attr >> 4) & 7]; }

// The shortest SGR sequence from the pen (an attribute or kPenReset) to the attribute, in
// bytes; appended to out unless that is null. Only what differs (blink on 5, off 25, a text
// colour, a background), or the full form after 0 where that is shorter. From a bright text
// colour to a normal one the intensity goes back to normal (22) as well: consoles that show
// 90-97 as bold (the Linux console) keep it otherwise.
inline int Sgr(int pen, int attr, Sink* out) {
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
inline int SgrCost(int pen, int attr) { return Sgr(pen, attr, nullptr); }

// The cheapest way to put the cursor at (column, row), in bytes; appended to out unless that
// is null. A column that is not exact is left only by an absolute column move. Moves up and
// down stay inside the 25 rows, so they never scroll (the margins are reset with each full
// redraw).
inline int Move(const Cursor& from, int row, int column, Sink* out) {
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
inline int Along(int from, bool exact, int to) {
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

}  // namespace changes::terminal_bytes
