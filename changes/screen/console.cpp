/*
 * Keeps the screen as a cell buffer and passes it to the backend only when needed. Writing,
 * clearing and scrolling change cells and set a dirty flag; Present sends the frame and clears the
 * flag. Calls that wait for the user or take time present first, so pending output is visible by
 * then. The cursor is stored in absolute positions, while callers give and get positions relative
 * to the window. A notice borrows one row, whose cells are kept aside until a key is read.
 */
#include "screen/console.h"

namespace changes {

Console::Console(ConsoleBackend& backend) : backend_(&backend) { Reset(); }

void Console::SetBackend(ConsoleBackend& backend) {
  backend_ = &backend;
  // Without this, Present would return early and the new backend would show nothing until the next
  // change.
  dirty_ = true;
}

void Console::Reset() {
  frame_ = ScreenFrame{};
  left_ = 1;
  top_ = 1;
  right_ = kScreenColumns;
  bottom_ = kScreenRows;
  attr_ = 0x07;
  // Forgets a pending notice, so the next key does not write its saved row onto the blank screen.
  noticeRow_ = 0;
  dirty_ = true;
}

void Console::WriteChar(std::uint8_t ch) {
  switch (ch) {
    case 7:
      // StartTone presents the frame, so text written before the bell is on screen when it sounds.
      StartTone(800);
      StopTone();
      return;
    case 8:
      // Stops at the window's left edge: it neither goes back to the row above nor erases the
      // cell.
      if (frame_.cursorColumn > left_) --frame_.cursorColumn;
      dirty_ = true;
      return;
    case 10:
      AdvanceRow();
      return;
    case 13:
      frame_.cursorColumn = left_;
      dirty_ = true;
      return;
    default:
      break;
  }
  frame_.At(frame_.cursorColumn, frame_.cursorRow) = Cell{ch, attr_};
  dirty_ = true;
  if (frame_.cursorColumn < right_) {
    ++frame_.cursorColumn;
  } else {
    // The wrap happens as soon as the last column is filled, so a character written at the
    // window's bottom right scrolls it at once.
    frame_.cursorColumn = left_;
    AdvanceRow();
  }
}

void Console::Write(std::string_view cp437) {
  for (char c : cp437) WriteChar(static_cast<std::uint8_t>(c));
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
  // Goes from the top down, so each row is copied before it is overwritten; cells outside the
  // window stay.
  for (int row = top_; row < bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) {
      frame_.At(column, row) = frame_.At(column, row + 1);
    }
  }
  for (int column = left_; column <= right_; ++column) {
    frame_.At(column, bottom_) = Cell{' ', attr_};
  }
}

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
  // Comes after the new edges are stored, because GotoXY works from them; the old cursor could lie
  // outside the window.
  GotoXY(1, 1);
}

void Console::ClearWindow() {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) {
      frame_.At(column, row) = Cell{' ', attr_};
    }
  }
  GotoXY(1, 1);
  dirty_ = true;
}

void Console::ClearToEndOfRow() {
  for (int column = frame_.cursorColumn; column <= right_; ++column) {
    frame_.At(column, frame_.cursorRow) = Cell{' ', attr_};
  }
  dirty_ = true;
}

void Console::SetTextColour(int colour) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (colour & 0x8F));
}

void Console::SetBackgroundColour(int colour) {
  // Keeps the blink bit and the text colour: 0x8E with colour 1 becomes 0x8E | 0x10 = 0x9E.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

void Console::SetCursorVisible(bool visible) {
  frame_.cursorVisible = visible;
  dirty_ = true;
}

void Console::PutCell(int column, int row, Cell cell) {
  if (column < 1 || row < 1 || column > kScreenColumns || row > kScreenRows) return;
  frame_.At(column, row) = cell;
  dirty_ = true;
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

std::uint8_t Console::ReadKey() {
  Present();
  const std::uint8_t key = Backend().ReadKey();
  // The row is put back only after the key has come, so the notice stays in view during the wait;
  // the restored row appears at the next Present.
  if (noticeRow_ != 0) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      PutCell(column, noticeRow_, underNotice_[column - 1]);
    }
    noticeRow_ = 0;
  }
  return key;
}

void Console::ShowUntilNextKey(int row, std::string_view cp437, std::uint8_t attr) {
  if (row < 1 || row > kScreenRows) return;
  // Only one row can be kept aside, so a notice on another row first gives back the old one.
  if (noticeRow_ != 0 && noticeRow_ != row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      PutCell(column, noticeRow_, underNotice_[column - 1]);
    }
    noticeRow_ = 0;
  }
  // For a second notice on the same row the first saved cells are kept; saving again would store
  // the notice itself as the row to restore.
  if (noticeRow_ == 0) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      underNotice_[column - 1] = CellAt(column, row);
    }
    noticeRow_ = row;
  }
  for (int column = 1; column <= kScreenColumns; ++column) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    // Blanks fill the row beyond the text, so nothing of the covered row or a longer earlier
    // notice shows through.
    const std::uint8_t ch = at < cp437.size() ? static_cast<std::uint8_t>(cp437[at]) : ' ';
    PutCell(column, row, Cell{ch, attr});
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
