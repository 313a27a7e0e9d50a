/*
 * Connects the main menu to the consultation by filling a table of callbacks. The hooks among them
 * share the one record that Reading() returns and mostly set its flags and tags, which later
 * decide whether a text is read from disk or taken from its buffer.
 */
#include "consult/menu_wiring.h"

#include "consult/cast.h"
#include "model/reading_record.h"
#include "consult/reading_screens.h"
#include "reference/hexagram_list.h"
#include "reference/instructions.h"
#include "reference/trigrams.h"

namespace changes {

void ResetReadingState() {
  ReadingRecord& r = Reading();
  r.ReadingPresent = false;
  r.RecordingSession = false;
}

void MenuShownReset() {
  ReadingRecord& r = Reading();
  // Left true, this flag would make the next load return without reading, and old text would be
  // drawn.
  r.TextAlreadyLoaded = false;
  r.LineTextsLoadedFor = LoadedFor::None;
}

void BeginReading() {
  ReadingRecord& r = Reading();
  r.JudgmentLoadedFor = LoadedFor::Received;
  r.ReadingPresent = true;
  r.CurrentView = 1;
}

bool ReadingIsPresent() { return Reading().ReadingPresent; }

void ShowReceivedHexagram() {
  ReadingRecord& r = Reading();
  // Tagged before drawing, because a failed load sets the tag back to None.
  r.JudgmentLoadedFor = LoadedFor::Received;
  r.CurrentView = 1;
  ShowHexagramScreen(r.ReceivedLines, r.ReceivedHexagram);
}

void AddReadingActions(MenuActions& actions) {
  actions.ShowInstructions = ShowInstructions;
  actions.CastHexagram = CastHexagram;
  actions.ExamineByNumber = ExamineByNumber;
  actions.EnterHexagramLines = EnterHexagramLines;
  actions.RunReadingOptions = RunReadingOptions;
  actions.ShowTrigramTables = ShowTrigramTables;
  actions.ResetReading = ResetReadingState;
  actions.MenuShown = MenuShownReset;
  actions.BeginReading = BeginReading;
  actions.ReadingPresent = ReadingIsPresent;
  actions.ShowReceivedHexagram = ShowReceivedHexagram;
}

}  // namespace changes
