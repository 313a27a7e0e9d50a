// The trigram displays: the two table pages of main-menu entry 7 and the two panels over a
// reading (upper trigram left, lower trigram right).
#pragma once

namespace changes {

// Both table pages, each closed with a key press.
void ShowTrigramTables();
// The panels of the hexagram whose judgment is on screen; the screen under them is restored
// afterwards. Does nothing on a line-text screen.
void ShowTrigramPanels();
// Panel lines of the upper (which = 1) or lower (which = 2) trigram into the box at FrameLeft,
// FrameTop.
void WriteTrigramPanel(int which);

}  // namespace changes
