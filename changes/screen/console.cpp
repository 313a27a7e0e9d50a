/*
 * Keeps the screen as a frame of cells in memory and hands it to the backend only when it has
 * changed. Text becomes cells in WriteChar or GlyphOf; PutAtCursor places them through PutCell and
 * moves the cursor, wrapping and scrolling inside the window. The cursor is stored as an absolute
 * position, although callers give window-relative ones. Changes set dirty_ and Present clears it;
 * the calls that wait for a key, start a tone or delay present first. Code that writes through At
 * instead of PutCell has to keep wide characters whole itself.
 */
#include "screen/console.h"

#include "common/cp437.h"
#include "common/typed_text.h"
#include "platform/cells.h"

namespace changes {
namespace {

Cell Blank(std::uint8_t attr) { return Cell{' ', attr}; }

// A C1 control, or no character at all: shown as '?'.
bool Unshowable(char32_t c) {
  return (c >= 0x80 && c < 0xA0) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF);
}

// How a character of text stands on the screen: its cell and the columns it takes.
struct Glyph {
  Cell cell;
  int width = 1;
};
// The order of the tests matters: controls become cells directly, so U+000A is stored as a picture
// and never reaches the line feed case of WriteChar. Only a character without a code page byte can
// have a width other than 1.
Glyph GlyphOf(char32_t c, std::uint8_t attr) {
  if (c < 0x20 || c == 0x7F) return {Cell{static_cast<std::uint8_t>(c), attr}};  // its picture
  if (Unshowable(c)) return {Cell{'?', attr}};
  if (const std::optional<unsigned char> byte = common::UnicodeToCp437(c)) {
    return {Cell{*byte, attr}};
  }
  return {OtherCell(c, attr), common::CharacterWidth(c)};
}

}  // namespace

Console::Console(ConsoleBackend& backend) : backend_(&backend) { Reset(); }

void Console::SetBackend(ConsoleBackend& backend) {
  backend_ = &backend;
  // The new backend has not shown the frame yet, so it counts as changed even if no cell was.
  dirty_ = true;
}

void Console::Reset() {
  frame_ = ScreenFrame{};
  left_ = 1;
  top_ = 1;
  right_ = kScreenColumns;
  bottom_ = kScreenRows;
  attr_ = 0x07;
  // The saved row is dropped, not put back; otherwise the next ReadKey would copy old cells onto
  // the blank screen.
  noticeRow_ = 0;
  dirty_ = true;
}

void Console::WriteChar(std::uint8_t ch) {
  switch (ch) {
    case 7:
      StartTone(800);
      StopTone();
      return;
    case 8:
      // Only moves the cursor: it erases nothing and stops at the window's left edge.
      if (frame_.cursorColumn > left_) --frame_.cursorColumn;
      dirty_ = true;
      return;
    case 10:
      // A line feed keeps the column; NewLine is the call that also returns to the left edge.
      AdvanceRow();
      return;
    case 13:
      frame_.cursorColumn = left_;
      dirty_ = true;
      return;
    default:
      break;
  }
  PutAtCursor(Cell{ch, attr_}, 1);
}

void Console::PutAtCursor(Cell cell, int width) {
  // A wide character may not straddle the window's edge. At column 80 of the full window, a blank
  // goes into column 80 and the character into columns 1 and 2 of the next row.
  if (width == 2 && frame_.cursorColumn == right_) {
    if (left_ == right_) {  // a window one column wide has no room for it at all
      cell = Cell{'?', attr_};
      width = 1;
    } else {
      PutCell(frame_.cursorColumn, frame_.cursorRow, Blank(attr_));
      frame_.cursorColumn = left_;
      AdvanceRow();
    }
  }
  PutCell(frame_.cursorColumn, frame_.cursorRow, cell);
  dirty_ = true;
  // The wrap happens as soon as the last column is filled, not at the next character: a wide one
  // at column 79 gives 79 + 2 - 1 = 80, which is not below 80. Filling the window's bottom right
  // cell therefore scrolls at once.
  if (frame_.cursorColumn + width - 1 < right_) {
    frame_.cursorColumn += width;
  } else {
    frame_.cursorColumn = left_;
    AdvanceRow();
  }
}

void Console::Write(std::string_view cp437) {
  for (char c : cp437) WriteChar(static_cast<std::uint8_t>(c));
}

void Console::WriteCharacter(char32_t c) {
  const Glyph glyph = GlyphOf(c, attr_);
  if (glyph.width > 0) PutAtCursor(glyph.cell, glyph.width);
}

void Console::WriteText(std::string_view utf8) {
  while (!utf8.empty()) {
    char32_t c = 0;
    utf8.remove_prefix(common::DecodeUtf8(utf8, c));
    WriteCharacter(c);
  }
}

void Console::NewLine() {
  frame_.cursorColumn = left_;
  AdvanceRow();
}

void Console::AdvanceRow() {
  if (frame_.cursorRow < bottom_) {
    ++frame_.cursorRow;
  } else {
    ScrollWindowUp();
  }
  dirty_ = true;
}

void Console::ScrollWindowUp() {
  for (int row = top_; row < bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) {
      frame_.At(column, row) = frame_.At(column, row + 1);
    }
  }
  for (int column = left_; column <= right_; ++column) {
    frame_.At(column, bottom_) = Cell{' ', attr_};
  }
  // The copy moves bare cells, so a window edge can cut a wide character in two. The whole row is
  // mended because the orphaned half may lie just outside the window.
  for (int row = top_; row <= bottom_; ++row) MendRow(row);
}

void Console::MendRow(int row) { MendWideCharacters(&frame_.At(1, row)); }

void Console::GotoXY(int column, int row) {
  if (column < 1 || row < 1 || column > WindowWidth() || row > WindowHeight()) return;
  frame_.cursorColumn = left_ + column - 1;
  frame_.cursorRow = top_ + row - 1;
  dirty_ = true;
}

int Console::WhereX() const { return frame_.cursorColumn - left_ + 1; }

int Console::WhereY() const { return frame_.cursorRow - top_ + 1; }

void Console::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  // Must follow the assignments, since GotoXY checks and converts against the new window.
  GotoXY(1, 1);
}

void Console::ClearWindow() {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) {
      frame_.At(column, row) = Cell{' ', attr_};
    }
    MendRow(row);
  }
  GotoXY(1, 1);
  dirty_ = true;
}

void Console::ClearToEndOfRow() {
  for (int column = frame_.cursorColumn; column <= right_; ++column) {
    frame_.At(column, frame_.cursorRow) = Cell{' ', attr_};
  }
  MendRow(frame_.cursorRow);
  dirty_ = true;
}

void Console::SetTextColour(int colour) {
  // Replaces the low four bits and the blink bit and keeps the background: 0x17 with colour 14
  // becomes 0x1E.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (colour & 0x8F));
}

void Console::SetBackgroundColour(int colour) {
  // Keeps the text colour and the blink bit: 0x07 with colour 1 becomes 0x17.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

void Console::SetCursorVisible(bool visible) {
  frame_.cursorVisible = visible;
  dirty_ = true;
}

void Console::PutCell(int column, int row, Cell cell) {
  if (column < 1 || row < 1 || column > kScreenColumns || row > kScreenRows) return;
  Cell& at = frame_.At(column, row);
  // Storing an identical cell leaves dirty_ alone, so redrawing the same content causes no new
  // Present.
  if (cell == at) return;
  dirty_ = true;
  const bool wide = IsWideCharacter(cell);
  if (IsRightHalf(cell) && (column == 1 || !IsWideCharacter(frame_.At(column - 1, row)))) {
    cell = Blank(cell.attr);
  } else if (wide && column == kScreenColumns) {
    cell = Blank(cell.attr);
  }
  // The wide character this cell was a half of loses its other half.
  if (IsRightHalf(at) && !IsRightHalf(cell) && column > 1) {
    Cell& left = frame_.At(column - 1, row);
    left = Blank(left.attr);
  }
  // `at` still holds the old cell here. The right half survives only if the same wide character is
  // written again, perhaps in another attribute; the call below then updates that half.
  if (column < kScreenColumns && IsRightHalf(frame_.At(column + 1, row)) && IsWideCharacter(at) &&
      !(wide && cell.other == at.other)) {
    Cell& right = frame_.At(column + 1, row);
    right = Blank(right.attr);
  }
  // The first half must be stored before its second: the nested call looks at the cell to its left
  // and would turn a right half without a wide character there into a blank.
  at = cell;
  if (IsWideCharacter(cell)) PutCell(column + 1, row, OtherCell(kRightHalf, cell.attr));
}

void Console::FillScreen(std::uint8_t attr) {
  for (Cell& cell : frame_.cells) cell = Cell{' ', attr};
  dirty_ = true;
}

void Console::Present() {
  if (!dirty_) return;
  dirty_ = false;
  Backend().Present(frame_);
}

bool Console::KeyAvailable() {
  Present();
  return Backend().KeyAvailable();
}

Key Console::ReadKey() {
  Present();
  const Key key = Backend().ReadKey();
  // The row is restored in the frame only; the user sees it at the next Present.
  RestoreNoticeRow();
  return key;
}

void Console::RestoreNoticeRow() {
  if (noticeRow_ == 0) return;
  // The whole row was saved at once, so its wide characters come back complete without mending.
  for (int column = 1; column <= kScreenColumns; ++column) {
    frame_.At(column, noticeRow_) = underNotice_[column - 1];
  }
  dirty_ = true;
  noticeRow_ = 0;
}

void Console::ShowUntilNextKey(int row, std::string_view utf8, std::uint8_t attr) {
  if (row < 1 || row > kScreenRows) return;
  // One row can be saved at a time, so a notice on another row first puts the old one back. A
  // second notice on the same row keeps the first saved copy, or the first notice itself would be
  // restored later.
  if (noticeRow_ != row) RestoreNoticeRow();
  if (noticeRow_ == 0) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      underNotice_[column - 1] = CellAt(column, row);
    }
    noticeRow_ = row;
  }
  int column = 1;
  for (int c = 1; c <= kScreenColumns; ++c) PutCell(c, row, Blank(attr));
  while (!utf8.empty()) {
    char32_t c = 0;
    utf8.remove_prefix(common::DecodeUtf8(utf8, c));
    const Glyph glyph = GlyphOf(c, attr);
    // Stops before a character that would pass the last column, so a wide one due at column 80 is
    // left out.
    if (column + glyph.width - 1 > kScreenColumns) break;
    if (glyph.width > 0) PutCell(column, row, glyph.cell);
    column += glyph.width;
  }
}

void Console::WaitForKey() {
  Present();
  Backend().WaitForKey();
}

void Console::StartTone(int hertz) {
  Present();
  Backend().StartTone(hertz);
}

void Console::StopTone() { Backend().StopTone(); }

void Console::Delay(int milliseconds) {
  Present();
  Backend().Delay(milliseconds);
}

}  // namespace changes
