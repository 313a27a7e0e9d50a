// The narrow interface between the program's console (the 80 x 25 cell buffer) and the outside
// world: a real terminal, or a scripted headless twin for tests.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace changes {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// The second cell of a wide character (two columns on a terminal): it shows the right half of
// the character in the cell before it.
inline constexpr char32_t kRightHalf = 0x110000;  // beyond Unicode

// One character cell of the text screen: a CP437 byte and a PC attribute byte (bits 0-3 text
// colour, bits 4-6 background colour, bit 7 blink); for a character that code page 437 lacks,
// the character itself beside them (the byte is then '?', what the code page keeps of it). A
// wide character takes two cells: the first holds it, the second kRightHalf, both in its
// attribute.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  std::uint16_t zero = 0;  // always 0: cells are compared as bytes, so none may be padding
  char32_t other = 0;      // the character beyond the code page, kRightHalf, or 0
  friend bool operator==(const Cell&, const Cell&) = default;
};
static_assert(sizeof(Cell) == 8, "a cell has no padding");

// The cell of a character beyond the code page (or its right half), in `attr`.
constexpr Cell OtherCell(char32_t c, std::uint8_t attr) { return Cell{'?', attr, 0, c}; }
constexpr bool IsRightHalf(const Cell& cell) { return cell.other == kRightHalf; }

// What the screen shows: every cell, and where the cursor stands (absolute, 1-based).
struct ScreenFrame {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  int cursorColumn = 1;
  int cursorRow = 1;
  bool cursorVisible = true;

  Cell& At(int column, int row) { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  const Cell& At(int column, int row) const {
    return cells[(row - 1) * kScreenColumns + (column - 1)];
  }
  friend bool operator==(const ScreenFrame&, const ScreenFrame&) = default;
};

// A key: a typed character, in Unicode (Enter 13, Backspace 8, Esc 27); a special key arrives
// as Esc followed by its PC scan code as the next key.
using Key = char32_t;

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  // Makes the frame visible. Called before every wait for a key and every delay.
  virtual void Present(const ScreenFrame& frame) = 0;

  // True when a key can be read without waiting. Never waits.
  virtual bool KeyAvailable() = 0;
  // The next key; waits for one when none is available.
  virtual Key ReadKey() = 0;
  // Waits until a key is available without taking it.
  virtual void WaitForKey() = 0;
  // The monotonic clock, in nanoseconds from a start of its own: how long a wait took.
  virtual std::chrono::nanoseconds Now() = 0;

  // The speaker: a tone of the given frequency until StopTone (a terminal rings its bell).
  virtual void StartTone(int hertz) = 0;
  virtual void StopTone() = 0;
  virtual void Delay(int milliseconds) = 0;

  // False where colours are not shown (NO_COLOR): what only a colour tells must then be told
  // otherwise.
  virtual bool ShowsColour() const { return true; }
};

}  // namespace changes
