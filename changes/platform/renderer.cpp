#include "platform/renderer.h"

#include "platform/cp437.h"

namespace changes {
namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, light gray) to ANSI order.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

void MoveTo(std::string& out, int column, int row) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, column);
  out += 'H';
}

}  // namespace

std::string SgrForAttr(std::uint8_t attr) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  std::string out = "\x1b[0;";
  if (attr & 0x80) out += "5;";
  AppendNumber(out, fg < 8 ? 30 + kAnsiColour[fg] : 90 + kAnsiColour[fg - 8]);
  out += ';';
  AppendNumber(out, 40 + kAnsiColour[bg]);
  out += 'm';
  return out;
}

void Renderer::Invalidate() {
  shown_.reset();
  attr_ = -1;
}

std::string Renderer::Render(const ScreenFrame& frame) {
  const bool full = !shown_.has_value();
  if (!full && *shown_ == frame) return {};
  std::string out;
  out += "\x1b[?25l";  // no cursor flicker while cells are drawn
  if (full) out += "\x1b[0m\x1b[H\x1b[2J";
  int termColumn = 0;
  int termRow = 0;  // where the terminal's cursor stands; 0 when unknown
  bool afterWide = false;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = frame.At(column, row);
      if (!full && cell == shown_->At(column, row)) continue;
      const char32_t glyph = Cp437Glyph(cell.ch);
      // After a run of characters outside ASCII the position is set again, in case the
      // terminal drew them wider than one column.
      if (termColumn != column || termRow != row || (afterWide && glyph < 0x80)) {
        MoveTo(out, column, row);
      }
      if (cell.attr != attr_) {
        attr_ = cell.attr;
        out += SgrForAttr(cell.attr);
      }
      AppendUtf8(out, glyph);
      afterWide = glyph >= 0x80;
      termRow = row;
      termColumn = column < kScreenColumns ? column + 1 : 0;  // the last column: unknown
    }
  }
  MoveTo(out, frame.cursorColumn, frame.cursorRow);
  if (frame.cursorVisible) out += "\x1b[?25h";
  shown_ = frame;
  return out;
}

}  // namespace changes
