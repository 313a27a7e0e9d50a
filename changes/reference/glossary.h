// The glossary look-up over a reading: a framed window in the upper or lower half of the
// screen in which words are looked up in GLOSS.DAT; the screen under it is restored after.
#pragma once

#include "screen/console.h"
#include "screen/display.h"

namespace changes {

// Asks for the upper or lower window, frames it, runs the look-up inside it and returns with
// the full screen as the active window again.
void OpenGlossaryWindow(Console& con);
// The dialogue inside the window framed by `box`; restores the screen rectangle saved at its
// top left corner before it returns.
void GlossaryLookUp(Console& con, const FrameRect& box);

}  // namespace changes
