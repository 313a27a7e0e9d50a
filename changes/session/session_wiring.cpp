/*
 * Plugs the session functions into the main program's menu actions and end-of-session steps.
 */
#include "session/session_wiring.h"

#include "consult/reading_screens.h"
#include "session/print_session.h"
#include "session/reading_summary.h"
#include "session/session_store.h"
#include "session/session_text.h"

namespace changes {

void AddSessionActions(MenuActions& actions) {
  actions.RecallSession = RecallSession;
  actions.ShowSessionText = ShowSessionText;
  actions.PrintSession = PrintSession;
}

void InstallSessionEndSteps() {
  // Held by reference, so that the assignments reach the object SessionEndSteps gives out and not
  // a copy.
  EndOfSessionSteps& steps = SessionEndSteps();
  steps.appendReadingSummary = AppendReadingSummary;
  steps.enterComments = EnterComments;
  steps.saveSession = SaveSession;
  steps.printSession = PrintSession;
}

}  // namespace changes
