#include "consult/reading_screens.h"

#include <string_view>

#include "consult/cast.h"
#include "consult/text_files.h"
#include "model/reading_record.h"
#include "reference/glossary.h"
#include "reference/trigrams.h"
#include "screen/console.h"
#include "screen/display.h"
#include "screen/keyboard.h"
#include "session/print_session.h"
#include "session/reading_summary.h"
#include "session/session_store.h"
#include "session/session_text.h"

namespace changes {
namespace {

constexpr std::string_view kOptionsBar =
    "OPTIONS: 1-1st Gram 2-1st Seq 3-2nd Gram 4-2nd Seq 5-Gloss 6-TriG 7-Menu ";

}  // namespace

void RunReadingOptions(Printer& printer, ConsultationJournal* journal) {
  ReadingRecord& r = Reading();
  int choice;
  do {
    SetTextColour(kYellow);
    GotoXY(2, 24);
    ClearToEndOfRow();
    WriteText(kOptionsBar);
    choice = ChooseNumber(WhereX(), WhereY(), 7);
    if (choice >= 1 && choice <= 4) r.CurrentView = static_cast<std::uint8_t>(choice);
    r.TextAlreadyLoaded = (choice == 1 && r.JudgmentLoadedFor == LoadedFor::Received) ||
                          (choice == 2 && r.LineTextsLoadedFor == LoadedFor::Received) ||
                          (choice == 3 && r.JudgmentLoadedFor == LoadedFor::Resulting) ||
                          (choice == 4 && r.LineTextsLoadedFor == LoadedFor::Resulting);
    switch (choice) {
      case 1:
        r.JudgmentLoadedFor = LoadedFor::Received;
        ShowHexagramScreen(r.ReceivedLines, r.ReceivedHexagram);
        break;
      case 2:
        r.LineTextsLoadedFor = LoadedFor::Received;
        ShowLineTexts(r.ReceivedLines, r.ReceivedHexagram);
        break;
      case 3:
        r.JudgmentLoadedFor = LoadedFor::Resulting;
        ShowHexagramScreen(r.ResultingLines, r.ResultingHexagram);
        break;
      case 4:
        r.LineTextsLoadedFor = LoadedFor::Resulting;
        ShowLineTexts(r.ResultingLines, r.ResultingHexagram);
        break;
      case 5:
        OpenGlossaryWindow();
        break;
      case 6:
        ShowTrigramPanels();
        break;
      default:
        break;
    }
  } while (choice != 7);
  if (r.RecordingSession) {
    AppendReadingSummary();
    if (journal != nullptr) journal->CommentsBegin(r);
    EnterComments();
    const bool saved = SaveSession();
    if (journal != nullptr) journal->Ended(r, saved);
    PrintSession(printer);
    r.RecordingSession = false;
  }
}

void ShowHexagramScreen(const HexagramLines& lines, HexagramIndex b) {
  ClearWindow();
  for (int i = 1; i <= 6; ++i) {
    GotoXY(25, 16 - 2 * i);
    DrawHexagramLine(lines[i - 1]);
  }
  ShowJudgment(b);
}

void ShowJudgment(HexagramIndex b) {
  GotoXY(1, 2);
  ClearToEndOfRow();
  if (!LoadJudgment(b)) return;
  const ReadingRecord& r = Reading();
  GotoXY(33, 2);
  SetTextColour(kYellow);
  WriteText(KingWenLabel(b));
  WriteText(" ");
  WriteText(HexagramChineseName(b));
  GotoXY(25, 16);
  WriteText(HexagramEnglishName(b));
  for (int j = 1; j <= kJudgmentLines; ++j) {
    GotoXY(2, 17 + j);
    WriteText(r.Judgment[j - 1]);
  }
}

void ShowLineTexts(const HexagramLines& lines, HexagramIndex b) {
  if (!LoadLineTexts(b)) return;
  const ReadingRecord& r = Reading();
  for (int p = 1; p <= kPageLines; ++p) {
    GotoXY(2, 4 + p);
    const std::string& line = r.Page[p - 1];
    if (!line.empty() && line[0] >= '1' && line[0] <= '6') {
      const LineCode code = lines[line[0] - '1'];
      SetTextColour(code == 1 || code == 2 ? kLightGray : kYellow);
    }
    WriteText(line);
  }
}

}  // namespace changes
