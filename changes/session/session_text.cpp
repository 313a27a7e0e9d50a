/*
 * Draws the numbered session text and lets the user append comment lines to it. EnterComments
 * redraws everything through ShowSessionText before each prompt, so the line just stored appears
 * above the next one. Both work from NextSessionLine in the shared reading record.
 */
#include "session/session_text.h"

#include <cstdio>
#include <string>

#include "model/reading_record.h"
#include "screen/console.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace changes {
namespace {
constexpr int kLastTextLine = 20;
}  // namespace

void ShowSessionText(Console& con, ReadingRecord& reading) {
  if (!reading.SessionTextPresent && !reading.RecordingSession) return;
  con.SetTextColour(kWhite);
  con.ClearWindow();
  if (!reading.QuestionComplete) return;
  for (int i = 1; i <= kLastTextLine; ++i) {
    con.GotoXY(1, i);
    // The line at NextSessionLine itself counts as text: with 8 there, the first numbered slot is
    // " 9:".
    if (i <= reading.NextSessionLine) {
      con.Write("    ");
      con.WriteText(reading.SessionText[i]);
    } else {
      char slot[8];
      std::snprintf(slot, sizeof slot, "%2d:", i);
      con.Write(slot);
    }
  }
}

void EnterComments(Console& con, ReadingRecord& reading) {
  for (;;) {
    ShowSessionText(con, reading);
    con.SetTextColour(kYellow);
    con.GotoXY(2, 22);
    con.Write("Enter your comments now");
    con.NewLine();
    // Line 0 is the name buffer and there is no line past 20: nothing is entered outside them.
    if (reading.NextSessionLine < 1 || reading.NextSessionLine > kLastTextLine) return;
    con.SetTextColour(kWhite);
    con.Write(std::to_string(reading.NextSessionLine) + ":");
    const std::string line = ReadLineInput(con, static_cast<int>(kSessionLineMax));
    reading.SessionText[reading.NextSessionLine] = line;
    ++reading.NextSessionLine;
    if (line.empty()) return;
  }
}

}  // namespace changes
