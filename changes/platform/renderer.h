// Turns frames of the cell buffer into the bytes that show them on an ANSI terminal: only the
// cells that changed since the last frame, in as few bytes as it can: the shortest cursor move,
// short unchanged stretches sent again rather than moved over, blank stretches erased (never
// past the 80 columns: a larger terminal keeps its own colours beyond them), SGR colours (the
// 16 PC colours and blink) sent only as far as they change, CP437 as UTF-8, and the cursor
// shown or hidden.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console_backend.h"
#include "platform/row_planner.h"

namespace changes {

// The SGR sequence that sets a PC attribute from any state: text colour, background, blink.
std::string SgrForAttr(std::uint8_t attr);

class Renderer {
 public:
  // The bytes that bring the terminal from the last rendered frame to this one; empty when
  // nothing changed. After Invalidate (and at first) the terminal is cleared and every cell
  // is drawn.
  std::string Render(const ScreenFrame& frame);
  // The terminal's contents are unknown (start, resize, resume).
  void Invalidate() { valid_ = false; }
  bool Valid() const { return valid_; }

 private:
  // What the terminal is in after the last frame (meaningful while valid_).
  ScreenFrame shown_;
  bool valid_ = false;
  int pen_ = 0;  // its colours: an attribute byte, or 256 after SGR 0 (its own colours)
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorShown_ = false;
  RowPlanner planner_;  // its tables kept from row to row and frame to frame
};

// What leaves the terminal as a shell expects it after the program: colours reset and the
// cursor shown where it stands.
inline constexpr char kTerminalLeave[] = "\x1b[0m\x1b[?25h";

}  // namespace changes
