// Turns frames of the cell buffer into the bytes that show them on an ANSI terminal: only the
// cells that changed since the last frame, cursor moves, SGR colours (the 16 PC colours and
// blink) sent only when they change, CP437 as UTF-8, and the cursor shown or hidden.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console_backend.h"

namespace changes {

// The SGR sequence for a PC attribute: text colour, background, blink.
std::string SgrForAttr(std::uint8_t attr);

class Renderer {
 public:
  // The bytes that bring the terminal from the last rendered frame to this one; empty when
  // nothing changed. After Invalidate (and at first) the terminal is cleared and every cell
  // is drawn.
  std::string Render(const ScreenFrame& frame);
  // The terminal's contents are unknown (start, resize, resume).
  void Invalidate();
  bool Valid() const { return shown_.has_value(); }

 private:
  std::optional<ScreenFrame> shown_;
  int attr_ = -1;  // the attribute the terminal draws with; -1 when unknown
};

// What leaves the terminal as a shell expects it after the program: colours reset and the
// cursor shown where it stands.
inline constexpr char kTerminalLeave[] = "\x1b[0m\x1b[?25h";

}  // namespace changes
