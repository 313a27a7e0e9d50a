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

void ShowSessionText() {
  const ReadingRecord& r = Reading();
  if (!r.SessionTextPresent && !r.RecordingSession) return;
  SetTextColour(kWhite);
  ClearWindow();
  if (!r.QuestionComplete) return;
  for (int i = 1; i <= kLastTextLine; ++i) {
    GotoXY(1, i);
    if (i <= r.NextSessionLine) {
      WriteText("    ");
      WriteText(r.SessionText[i]);
    } else {
      char slot[8];
      std::snprintf(slot, sizeof slot, "%2d:", i);
      WriteText(slot);
    }
  }
}

void EnterComments() {
  ReadingRecord& r = Reading();
  for (;;) {
    ShowSessionText();
    SetTextColour(kYellow);
    GotoXY(2, 22);
    WriteText("Enter your comments now");
    NewLine();
    // Line 0 is the name buffer and there is no line past 20: nothing is entered outside them.
    if (r.NextSessionLine < 1 || r.NextSessionLine > kLastTextLine) return;
    SetTextColour(kWhite);
    WriteText(std::to_string(r.NextSessionLine) + ":");
    const std::string line = ReadLineInput(static_cast<int>(kSessionLineMax));
    r.SessionText[r.NextSessionLine] = line;
    ++r.NextSessionLine;
    if (line.empty()) return;
  }
}

}  // namespace changes
