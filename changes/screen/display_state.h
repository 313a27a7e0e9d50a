// The display state: the video mode, the colour choice and the one save area of a rectangle.
#pragma once

#include <array>
#include <cstdint>

#include "platform/console_backend.h"

namespace changes {

// Video modes: black-and-white and colour 80 x 25 text, monochrome adapter.
inline constexpr std::uint8_t kModeBw80 = 2;
inline constexpr std::uint8_t kModeColour80 = 3;
inline constexpr std::uint8_t kModeMono = 7;

// The display state of a run: what the video adapter holds besides the cells. The console of
// the run keeps it.
struct DisplayState {
  bool ColourMonitor = false;
  std::int16_t BackgroundColour = 0;
  std::uint8_t StartVideoMode = 0;
  std::uint8_t VideoMode = kModeColour80;  // the current mode
  // The one save area of SaveRect / RestoreRect: 25 rows of 80 cells.
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> ScreenSaveBuffer{};
};

}  // namespace changes
