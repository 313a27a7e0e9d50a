#include "screen/display.h"

#include "screen/console.h"
#include "screen/keyboard.h"

namespace changes {

DisplayState& Display() {
  static DisplayState state;
  return state;
}

void ResetDisplayState() { Display() = DisplayState{}; }

std::uint8_t GetVideoMode() { return Display().VideoMode; }

void SetVideoMode(std::uint8_t mode) {
  Display().VideoMode = mode;
  Con().FillScreen(0x07);
}

bool IsMonochrome() { return GetVideoMode() == kModeMono; }

void SetCursor(bool visible) { Con().SetCursorVisible(visible); }

std::string RepeatChar(char ch, int count) {
  if (count < 0) count = 0;
  if (count > 255) count = 255;
  return std::string(static_cast<std::size_t>(count), ch);
}

void DrawFrame(const FrameRect& box, bool filled) {
  SetTextColour(kYellow);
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
  GotoXY(box.left, box.top);
  WriteText(top);
  for (int row = box.top + 1; row <= box.bottom - 1; ++row) {
    if (filled) {
      GotoXY(box.left, row);
      WriteText(middle);
    } else {
      GotoXY(box.left, row);
      WriteChar(kBoxVertical);
      GotoXY(box.right, row);
      WriteChar(kBoxVertical);
    }
  }
  GotoXY(box.left, box.bottom);
  WriteText(bottom);
  SetTextColour(kWhite);
}

namespace {
// Clips a rectangle to the screen and the save buffer; false when nothing is left.
bool ClipRect(int column, int top, int& width, int& height) {
  if (column < 1 || top < 1 || column > kScreenColumns || top > kScreenRows) return false;
  if (width > kScreenColumns - column + 1) width = kScreenColumns - column + 1;
  if (height > kScreenRows - top + 1) height = kScreenRows - top + 1;
  return width > 0 && height > 0;
}
}  // namespace

void SaveRect(int column, int top, int width, int height) {
  if (!ClipRect(column, top, width, height)) return;
  DisplayState& d = Display();
  for (int k = 0; k < height; ++k) {
    for (int i = 0; i < width; ++i) {
      d.ScreenSaveBuffer[k][i] = Con().CellAt(column + i, top + k);
    }
  }
}

void RestoreRect(int column, int top, int width, int height) {
  if (!ClipRect(column, top, width, height)) return;
  const DisplayState& d = Display();
  for (int k = height - 1; k >= 0; --k) {
    for (int i = 0; i < width; ++i) {
      Con().PutCell(column + i, top + k, d.ScreenSaveBuffer[k][i]);
    }
  }
}

void AskColourMonitor() {
  DisplayState& d = Display();
  SetTextColour(kYellow);
  GotoXY(18, 24);
  WriteText("Do you have a color monitor? (Y/N) ");
  char answer = AskYesNo(WhereX(), WhereY());
  if (answer == 'Y') {
    d.ColourMonitor = true;
    SetVideoMode(kModeColour80);
    d.BackgroundColour = kBlue;
  } else {
    d.ColourMonitor = false;
    d.BackgroundColour = kBlack;
  }
  SetBackgroundColour(d.BackgroundColour);
}

void PressAnyKey() {
  SetCursor(false);
  const int c = Con().WindowLeft();
  const int r = Con().WindowHeight();
  SetTextColour(kWhite);
  GotoXY(c, r);
  ClearToEndOfRow();
  GotoXY(c + 23, r);
  WriteText("Press any key to continue");
  Con().WaitForKey();
  FlushKeys();
  GotoXY(c, r);
  ClearToEndOfRow();
  SetCursor(true);
}

}  // namespace changes
