// The trigram displays: the two table pages of main-menu entry 7 and the two panels over a
// reading (upper trigram left, lower trigram right).
#pragma once

#include "model/reading_record.h"
#include "screen/console.h"
#include "screen/display.h"

namespace changes {

// Both table pages, each closed with a key press.
void ShowTrigramTables(Console& con);
// The panels of the hexagram whose judgment is on screen; the screen under them is restored
// afterwards. Does nothing on a line-text screen.
void ShowTrigramPanels(Console& con, ReadingRecord& reading);
// Panel lines of the upper (which = 1) or lower (which = 2) trigram into `box`.
void WriteTrigramPanel(Console& con, ReadingRecord& reading, int which, const FrameRect& box);

}  // namespace changes
