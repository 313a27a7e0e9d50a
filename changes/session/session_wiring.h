// The session record's part of the program: menu entry 5 and the steps that end a recorded
// consultation when the options bar is left.
#pragma once

#include "consult/main_program.h"

namespace changes {

// Entry 5: RecallSession, ShowSessionText and PrintSession (the menu then shows the reading).
void AddSessionActions(MenuActions& actions);

// The end of a recorded consultation, in order: AppendReadingSummary, EnterComments,
// SaveSession, PrintSession.
void InstallSessionEndSteps();

}  // namespace changes
