// The display state and the screen primitives built on the console: video modes and the
// colour choice, the cursor, the double-line box, saving and restoring a screen rectangle,
// and the "Press any key to continue" pause.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/console_backend.h"
#include "screen/console.h"
#include "screen/display_state.h"

namespace changes {

// Colours of the PC text screen that the program uses.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kRed = 4;
inline constexpr int kLightGray = 7;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
inline constexpr int kBlink = 128;  // added to a text colour: 132 is blinking red

// Box characters of code page 437.
inline constexpr std::uint8_t kBoxTopLeft = 0xC9;      // ╔
inline constexpr std::uint8_t kBoxTopRight = 0xBB;     // ╗
inline constexpr std::uint8_t kBoxBottomLeft = 0xC8;   // ╚
inline constexpr std::uint8_t kBoxBottomRight = 0xBC;  // ╝
inline constexpr std::uint8_t kBoxHorizontal = 0xCD;   // ═
inline constexpr std::uint8_t kBoxVertical = 0xBA;     // ║
inline constexpr std::uint8_t kFullBlock = 0xDB;       // █

std::uint8_t GetVideoMode(Console& con);
// Sets a video mode: clears the screen to light gray on black; window and text colour stay.
void SetVideoMode(Console& con, std::uint8_t mode);
bool IsMonochrome(Console& con);

void SetCursor(Console& con, bool visible);

// count copies of ch (0 to 255).
std::string RepeatChar(char ch, int count);

// The absolute corners of a box on the screen.
struct FrameRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The double-line box on `box`, in yellow; filled blanks its inside, otherwise the inside is
// left as it was. Leaves the text colour white.
void DrawFrame(Console& con, const FrameRect& box, bool filled);

// Copies height rows of width cells, from the absolute (column, top) down, into
// ScreenSaveBuffer rows 0 ... height - 1; RestoreRect writes them back, bottom row first.
void SaveRect(Console& con, int column, int top, int width, int height);
void RestoreRect(Console& con, int column, int top, int width, int height);

// A row's cells (absolute row), kept to be put back exactly, characters and attributes: what a
// long answer ran on into goes again, and nothing else changes. (The save area of SaveRect is
// the glossary window's and stays its own.)
class SavedRow {
 public:
  SavedRow(Console& con, int row);
  void Restore() const;

 private:
  Console& con_;
  int row_;
  std::array<Cell, kScreenColumns> cells_{};
};

// The colour question on row 24 and the colour set-up of the run.
void AskColourMonitor(Console& con);

// "Press any key to continue" on the active window's last row; waits for a key and
// discards it and any typed ahead.
void PressAnyKey(Console& con);

}  // namespace changes
