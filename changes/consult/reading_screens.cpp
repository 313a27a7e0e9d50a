/*
 * Runs the options bar over a reading and draws the screens it switches between. Each choice first
 * works out whether the wanted text is already in its buffer, then tags the buffer and draws; the
 * loaders read from disk only when it is not, and take the tag back if the read is given up. The
 * judgment and the page of line texts have separate buffers and tags, so switching between them
 * does not force a new read. Option 7 leaves the loop and, for a recorded consultation, runs the
 * closing steps.
 */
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

void RunReadingOptions(Console& con, ReadingRecord& reading, Printer& printer,
                       ConsultationJournal* journal) {
  int choice;
  do {
    con.SetTextColour(kYellow);
    con.GotoXY(2, 24);
    con.ClearToEndOfRow();
    con.Write(kOptionsBar);
    choice = ChooseNumber(con, con.WhereX(), con.WhereY(), 7);
    if (choice >= 1 && choice <= 4) reading.CurrentView = static_cast<std::uint8_t>(choice);
    // This must be worked out before the switch changes the tags. Choosing 1 twice reads the
    // judgment once: the second time the tag is already Received. Going from 1 to 3 reads again,
    // since both sides share the judgment buffer.
    reading.TextAlreadyLoaded =
        (choice == 1 && reading.JudgmentLoadedFor == LoadedFor::Received) ||
        (choice == 2 && reading.LineTextsLoadedFor == LoadedFor::Received) ||
        (choice == 3 && reading.JudgmentLoadedFor == LoadedFor::Resulting) ||
        (choice == 4 && reading.LineTextsLoadedFor == LoadedFor::Resulting);
    switch (choice) {
      case 1:
        reading.JudgmentLoadedFor = LoadedFor::Received;
        ShowHexagramScreen(con, reading, reading.ReceivedLines, reading.ReceivedHexagram);
        break;
      case 2:
        reading.LineTextsLoadedFor = LoadedFor::Received;
        ShowLineTexts(con, reading, reading.ReceivedLines, reading.ReceivedHexagram);
        break;
      case 3:
        reading.JudgmentLoadedFor = LoadedFor::Resulting;
        ShowHexagramScreen(con, reading, reading.ResultingLines, reading.ResultingHexagram);
        break;
      case 4:
        reading.LineTextsLoadedFor = LoadedFor::Resulting;
        ShowLineTexts(con, reading, reading.ResultingLines, reading.ResultingHexagram);
        break;
      case 5:
        OpenGlossaryWindow(con);
        break;
      case 6:
        ShowTrigramPanels(con, reading);
        break;
      default:
        break;
    }
  } while (choice != 7);
  if (reading.RecordingSession) {
    // The order matters: the summary moves NextSessionLine on, and CommentsBegin must note that
    // position before any comment is typed.
    AppendReadingSummary(reading);
    if (journal != nullptr) journal->CommentsBegin(reading);
    EnterComments(con, reading);
    // Saving comes before the journal is told, because the entry takes the session's name only
    // when the save succeeded.
    const bool saved = SaveSession(con, reading);
    const bool journaled = journal != nullptr && journal->Ended(con, reading, saved);
    // The file has '?' where the journal keeps the text whole: the notice says so.
    if (saved && journaled && !SessionTextFitsRecord(reading)) {
      ShowSavedNotice(con, reading.SessionText[0], SavedText::kMarkedJournaled);
    }
    PrintSession(con, reading, printer);
    // Cleared last, so that a later pass through the options bar does not end the same
    // consultation again.
    reading.RecordingSession = false;
  }
}

void ShowHexagramScreen(Console& con, ReadingRecord& reading, const HexagramLines& lines,
                        HexagramIndex b) {
  con.ClearWindow();
  for (int i = 1; i <= 6; ++i) {
    con.GotoXY(25, 16 - 2 * i);
    DrawHexagramLine(con, lines[i - 1]);
  }
  ShowJudgment(con, reading, b);
}

void ShowJudgment(Console& con, ReadingRecord& reading, HexagramIndex b) {
  con.GotoXY(1, 2);
  con.ClearToEndOfRow();
  // When the user gives up on the read, the names and the judgment are left out and the six lines
  // stay.
  if (!LoadJudgment(con, reading, b)) return;
  con.GotoXY(33, 2);
  con.SetTextColour(kYellow);
  con.Write(KingWenLabel(b));
  con.Write(" ");
  con.Write(HexagramChineseName(b));
  con.GotoXY(25, 16);
  con.Write(HexagramEnglishName(b));
  for (int j = 1; j <= kJudgmentLines; ++j) {
    con.GotoXY(2, 17 + j);
    con.Write(reading.Judgment[j - 1]);
  }
}

void ShowLineTexts(Console& con, ReadingRecord& reading, const HexagramLines& lines,
                   HexagramIndex b) {
  if (!LoadLineTexts(con, reading, b)) return;
  for (int p = 1; p <= kPageLines; ++p) {
    con.GotoXY(2, 4 + p);
    const std::string& line = reading.Page[p - 1];
    if (!line.empty() && line[0] >= '1' && line[0] <= '6') {
      // A text starting with '3' takes its colour from lines[2]. Rows that do not start with a
      // digit from 1 to 6 keep the colour set before them, so the continuation of a text matches
      // its first row.
      const LineCode code = lines[line[0] - '1'];
      con.SetTextColour(code == 1 || code == 2 ? kLightGray : kYellow);
    }
    con.Write(line);
  }
}

}  // namespace changes
