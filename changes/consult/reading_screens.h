// The reading screens: the hexagram with its judgment, the page of line texts, and the options
// bar that switches between them and opens the glossary and the trigram panels.
#pragma once

#include <functional>

#include "model/hexagram_tables.h"

namespace changes {

// The steps that end a recorded consultation when the options bar is left, in this order.
// Unset steps are skipped.
struct EndOfSessionSteps {
  std::function<void()> appendReadingSummary;
  std::function<void()> enterComments;
  std::function<void()> saveSession;
  std::function<void()> printSession;
};
EndOfSessionSteps& SessionEndSteps();

// The options bar on row 24 until option 7; then, when the consultation is being recorded,
// the end-of-session steps (once: recording ends with them).
void RunReadingOptions();

// A whole hexagram screen: the six lines and the judgment.
void ShowHexagramScreen(const HexagramLines& lines, HexagramIndex b);
// Rows 2, 16 and 18 to 22 of a hexagram screen: number and names, English title, judgment.
void ShowJudgment(HexagramIndex b);
// A whole line-text screen; texts of changing lines yellow, of unchanging lines light gray.
void ShowLineTexts(const HexagramLines& lines, HexagramIndex b);

}  // namespace changes
