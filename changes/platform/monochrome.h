// The renderer's bytes for a terminal that is to get no colour (NO_COLOR set): what the PC
// colours draw, shown with the attributes of a monochrome screen.
#pragma once

#include <string>
#include <string_view>

namespace changes {

// True when the environment's NO_COLOR value (null when it is not set) asks for no colour:
// set and not empty.
bool NoColourAsked(const char* noColor);

// `bytes` with the colours taken out of every SGR sequence: a bright text colour (90-97)
// becomes bold (1), the other text and background colours are left out, so the terminal's
// own colours show; reset (0), normal intensity (22) and blink (5, 25) stay. A sequence left
// with nothing to set is dropped. Everything else passes as it is.
std::string WithoutColours(std::string_view bytes);

}  // namespace changes
