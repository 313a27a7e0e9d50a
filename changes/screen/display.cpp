/*
 * Offers the drawing helpers shared by the screens: frames, saved rectangles and rows, the colour
 * question and the key prompt. They work through the Console, with frames and prompts placed
 * relative to its active window but saved cells at absolute positions. SaveRect and RestoreRect
 * share the one buffer in the display state, so a second save overwrites the first and both calls
 * need the same rectangle. A SavedRow carries its own cells and can be used in between.
 */
#include "screen/display.h"

#include "screen/console.h"
#include "screen/keyboard.h"

namespace changes {

std::uint8_t GetVideoMode(Console& con) { return con.Display().VideoMode; }

void SetVideoMode(Console& con, std::uint8_t mode) {
  con.Display().VideoMode = mode;
  // This blanks the cells but leaves the console's attribute as it was, so callers set their
  // colours separately.
  con.FillScreen(0x07);
}

bool IsMonochrome(Console& con) { return GetVideoMode(con) == kModeMono; }

void SetCursor(Console& con, bool visible) { con.SetCursorVisible(visible); }

std::string RepeatChar(char ch, int count) {
  // A negative count would turn into a huge length in the cast below.
  if (count < 0) count = 0;
  if (count > 255) count = 255;
  return std::string(static_cast<std::size_t>(count), ch);
}

void DrawFrame(Console& con, const FrameRect& box, bool filled) {
  con.SetTextColour(kYellow);
  // The columns between the two sides: a box from 2 to 74 has 71, and 73 with its corners.
  int inner = box.right - box.left - 1;
  if (inner < 0) inner = 0;
  if (inner > 78) inner = 78;  // each box string stays within 80 characters
  const char h = static_cast<char>(kBoxHorizontal);
  const char v = static_cast<char>(kBoxVertical);
  std::string top =
      static_cast<char>(kBoxTopLeft) + RepeatChar(h, inner) + static_cast<char>(kBoxTopRight);
  std::string middle = v + RepeatChar(' ', inner) + v;
  std::string bottom =
      static_cast<char>(kBoxBottomLeft) + RepeatChar(h, inner) + static_cast<char>(kBoxBottomRight);
  con.GotoXY(box.left, box.top);
  con.Write(top);
  for (int row = box.top + 1; row <= box.bottom - 1; ++row) {
    if (filled) {
      con.GotoXY(box.left, row);
      con.Write(middle);
    } else {
      con.GotoXY(box.left, row);
      con.WriteChar(kBoxVertical);
      con.GotoXY(box.right, row);
      con.WriteChar(kBoxVertical);
    }
  }
  con.GotoXY(box.left, box.bottom);
  // The box must not end in the window's bottom right cell, because writing that corner would
  // scroll the frame up.
  con.Write(bottom);
  con.SetTextColour(kWhite);
}

namespace {
// Clips a rectangle to the screen and the save buffer; false when nothing is left.
bool ClipRect(int column, int top, int& width, int& height) {
  if (column < 1 || top < 1 || column > kScreenColumns || top > kScreenRows) return false;
  // Only the right and bottom are cut, so buffer cell [0][0] stays the top left corner. At column
  // 70 a width of 20 becomes 80 - 70 + 1 = 11.
  if (width > kScreenColumns - column + 1) width = kScreenColumns - column + 1;
  if (height > kScreenRows - top + 1) height = kScreenRows - top + 1;
  return width > 0 && height > 0;
}
}  // namespace

void SaveRect(Console& con, int column, int top, int width, int height) {
  if (!ClipRect(column, top, width, height)) return;
  DisplayState& d = con.Display();
  for (int k = 0; k < height; ++k) {
    for (int i = 0; i < width; ++i) {
      d.ScreenSaveBuffer[k][i] = con.CellAt(column + i, top + k);
    }
  }
}

void RestoreRect(Console& con, int column, int top, int width, int height) {
  if (!ClipRect(column, top, width, height)) return;
  const DisplayState& d = con.Display();
  for (int k = height - 1; k >= 0; --k) {
    // Left to right, because PutCell accepts a right half only after its wide character is in
    // place.
    for (int i = 0; i < width; ++i) {
      con.PutCell(column + i, top + k, d.ScreenSaveBuffer[k][i]);
    }
  }
}

SavedRow::SavedRow(Console& con, int row) : con_(con), row_(row) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    cells_[column - 1] = con.CellAt(column, row_);
  }
}

void SavedRow::Restore() const {
  for (int column = 1; column <= kScreenColumns; ++column) {
    con_.PutCell(column, row_, cells_[column - 1]);
  }
}

void AskColourMonitor(Console& con) {
  DisplayState& d = con.Display();
  con.SetTextColour(kYellow);
  con.GotoXY(18, 24);
  con.Write("Do you have a color monitor? (Y/N) ");
  char answer = AskYesNo(con, con.WhereX(), con.WhereY());
  if (answer == 'Y') {
    d.ColourMonitor = true;
    // Comes before the background is chosen, as it blanks the screen in 0x07; the new background
    // shows only in what is written or cleared afterwards.
    SetVideoMode(con, kModeColour80);
    d.BackgroundColour = kBlue;
  } else {
    d.ColourMonitor = false;
    d.BackgroundColour = kBlack;
  }
  con.SetBackgroundColour(d.BackgroundColour);
}

// Takes over the window's last row, which ends up blank, and returns with white text and a visible
// cursor whatever was set before.
void PressAnyKey(Console& con) {
  SetCursor(con, false);
  const int c = con.WindowLeft();
  const int r = con.WindowHeight();
  con.SetTextColour(kWhite);
  con.GotoXY(c, r);
  con.ClearToEndOfRow();
  con.GotoXY(c + 23, r);
  con.Write("Press any key to continue");
  con.WaitForKey();
  FlushKeys(con);
  con.GotoXY(c, r);
  con.ClearToEndOfRow();
  SetCursor(con, true);
}

}  // namespace changes
