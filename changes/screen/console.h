// The text console: the 80 x 25 cell buffer that serves as video memory, the active text
// window, the text attribute and the cursor, with the operations every screen of the program
// is written with. Positions are 1-based (column, row) and relative to the active window unless
// a name says absolute. Writing behaves as a DOS text console does: text past the window's
// right edge continues on its next row, and a new line (or a wrap) on its last row scrolls the
// window up one row.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/console_backend.h"
#include "platform/data_files.h"
#include "screen/display_state.h"

namespace changes {

// One console for the run, made where the run starts and handed down to every screen that
// draws. It holds the display state (video mode, colour choice, the save area) beside the cells.
class Console {
 public:
  // The backend the frame is shown on and keys come from. Not owned; must outlive the
  // console. There is no console without a backend: nothing draws into the void.
  explicit Console(ConsoleBackend& backend);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ConsoleBackend& Backend() { return *backend_; }
  // Another backend from now on (the frame is shown on it at the next wait).
  void SetBackend(ConsoleBackend& backend);

  // Back to the start state: blank screen (blanks, attribute 0x07), full-screen window,
  // attribute 0x07, cursor visible at (1, 1). The display state stays.
  void Reset();

  // The display state of the run.
  DisplayState& Display() { return display_; }
  const DisplayState& Display() const { return display_; }

  // The data files of the run, read by the screens that show them: those handed in (not
  // owned; must outlive the console), otherwise the console's own.
  DataFiles& Data() { return *dataFiles_; }
  void UseDataFiles(DataFiles& files) { dataFiles_ = &files; }

  // --- Output at the cursor, in the current attribute.
  // Bytes 7 (bell), 8 (backspace), 10 (line feed) and 13 (carriage return) act as on a DOS
  // console; every other byte is stored as a character.
  void Write(std::string_view cp437);
  void WriteChar(std::uint8_t ch);
  // Text in UTF-8 (what the user typed, a file's name) as the screen shows it, every character
  // in the cells it takes on a terminal: one the code page has as its CP437 byte, so that such
  // text stands cell for cell as Write would put it; another as itself, a wide one in two
  // cells (at the window's last column, where it has no room, a blank stands and the character
  // goes to the next row); one of no width (a combining mark that joins no letter) in none.
  // Controls and Delete show as their PC pictures, C1 controls and bytes that are not UTF-8 as
  // '?': nothing acts on the screen.
  void WriteText(std::string_view utf8);
  void WriteCharacter(char32_t c);
  // Carriage return and line feed: the start of the next row, scrolling on the last one.
  void NewLine();

  // --- Cursor and window.
  // Moves the cursor within the active window; a position outside it is ignored.
  void GotoXY(int column, int row);
  int WhereX() const;  // cursor column, window-relative
  int WhereY() const;  // cursor row, window-relative
  // Makes the absolute rectangle the active window and puts the cursor at its top left.
  // An invalid rectangle is ignored.
  void SetWindow(int left, int top, int right, int bottom);
  void FullWindow() { SetWindow(1, 1, kScreenColumns, kScreenRows); }
  int WindowLeft() const { return left_; }  // absolute
  int WindowTop() const { return top_; }
  int WindowRight() const { return right_; }
  int WindowBottom() const { return bottom_; }
  int WindowWidth() const { return right_ - left_ + 1; }
  int WindowHeight() const { return bottom_ - top_ + 1; }

  // --- Clearing: blanks in the current attribute.
  void ClearWindow();      // the whole active window; cursor to its top left
  void ClearToEndOfRow();  // from the cursor to the window's right edge; cursor stays

  // --- Colours. A text colour above 15 sets the blink bit and uses its low four bits.
  void SetTextColour(int colour);
  void SetBackgroundColour(int colour);  // 0 to 7
  std::uint8_t TextAttr() const { return attr_; }
  void SetTextAttr(std::uint8_t attr) { attr_ = attr; }

  void SetCursorVisible(bool visible);
  bool CursorVisible() const { return frame_.cursorVisible; }

  // --- The video memory itself (absolute positions), for rectangles and for tests.
  const ScreenFrame& Frame() const { return frame_; }
  Cell CellAt(int column, int row) const { return frame_.At(column, row); }
  // Stores a cell as a terminal writes a character: a wide character written over in one half
  // loses the other (a blank in its attribute stands there), and the first half of a wide one
  // takes the next cell as its second (at the last column, with no room, a blank stands
  // instead). A second half put where no first half stands before it is a blank.
  void PutCell(int column, int row, Cell cell);
  // Fills the whole screen with blanks of the given attribute (a video mode set does this);
  // window, attribute and cursor position stay.
  void FillScreen(std::uint8_t attr);

  // A notice (UTF-8, shown as WriteText shows it) on a whole row (absolute) in `attr`, cut to
  // the row, until the next key is read: then the row is put back as it was. The cursor and the
  // window stay.
  void ShowUntilNextKey(int row, std::string_view utf8, std::uint8_t attr);

  // --- The backend, with the frame presented first where the user is waited for.
  void Present();  // shows the frame if it changed since it was last shown
  bool KeyAvailable();
  Key ReadKey();
  void WaitForKey();
  // The backend's monotonic clock.
  std::chrono::nanoseconds Now() { return Backend().Now(); }
  void StartTone(int hertz);
  void StopTone();
  void Delay(int milliseconds);

 private:
  void AdvanceRow();  // down one row in the window, scrolling at its bottom
  void ScrollWindowUp();
  // A cell at the cursor, `width` columns wide, and the cursor past it.
  void PutAtCursor(Cell cell, int width);
  // Blanks the halves of wide characters on a row that lost their other half (after a part of
  // the row was cleared or scrolled).
  void MendRow(int row);
  void RestoreNoticeRow();

  ScreenFrame frame_;
  bool dirty_ = true;
  int left_ = 1, top_ = 1, right_ = kScreenColumns, bottom_ = kScreenRows;
  std::uint8_t attr_ = 0x07;
  ConsoleBackend* backend_;
  DisplayState display_;
  // The row under a notice, put back at the next key; row 0 when there is none.
  int noticeRow_ = 0;
  std::array<Cell, kScreenColumns> underNotice_{};
  DataFiles ownDataFiles_;
  DataFiles* dataFiles_ = &ownDataFiles_;
};

}  // namespace changes
