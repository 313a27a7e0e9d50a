// The consultation's and the reference tools' part of the main menu: fills the menu's actions
// with the operations and reading hooks provided here.
#pragma once

#include "consult/main_program.h"

namespace changes {

// Entries 1 (instructions), 2 (cast), 3 (examine by number), 4 (typed lines), 7 (trigram
// tables), the options bar, and the reading hooks. The session entries are left as they are.
void AddReadingActions(MenuActions& actions);

// The reading hooks on their own.
void ResetReadingState();  // no reading, no recording
void MenuShownReset();     // the page buffer holds no line texts, nothing counts as loaded
void BeginReading();       // a new reading: judgment for the received side, first view
bool ReadingIsPresent();
void ShowReceivedHexagram();  // first view of the reading, as after a recall

}  // namespace changes
