// The narrow interface between the program's console (the 80 x 25 cell buffer) and the outside
// world: a real terminal, or a scripted headless twin for tests.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace changes {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// One character cell of the text screen: a CP437 byte and a PC attribute byte
// (bits 0-3 text colour, bits 4-6 background colour, bit 7 blink).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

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

// Keys are CP437 bytes; a special key arrives as Esc (27) followed by its PC scan code.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  // Makes the frame visible. Called before every wait for a key and every delay.
  virtual void Present(const ScreenFrame& frame) = 0;

  // True when a key can be read without waiting. Never waits.
  virtual bool KeyAvailable() = 0;
  // The next key; waits for one when none is available.
  virtual std::uint8_t ReadKey() = 0;
  // Waits until a key is available without taking it.
  virtual void WaitForKey() = 0;
  // The monotonic clock, in nanoseconds from a start of its own: how long a wait took.
  virtual std::chrono::nanoseconds Now() = 0;

  // The speaker: a tone of the given frequency until StopTone (a terminal rings its bell).
  virtual void StartTone(int hertz) = 0;
  virtual void StopTone() = 0;
  virtual void Delay(int milliseconds) = 0;
};

}  // namespace changes
