#include "app/main_program.h"

#include <array>
#include <string_view>

#include "consult/cast.h"
#include "consult/examine_by_number.h"
#include "consult/reading_screens.h"
#include "model/reading_record.h"
#include "reference/instructions.h"
#include "reference/trigrams.h"
#include "screen/console.h"
#include "screen/display.h"
#include "screen/keyboard.h"
#include "session/print_session.h"
#include "session/session_store.h"
#include "session/session_text.h"

namespace changes {
namespace {

constexpr std::size_t kTitleLineMax = 75;

// Written at column 3 of rows 1 to 22: four yellow lines, then eighteen white ones.
constexpr std::array<std::string_view, 22> kTitleLines = {
    "                   TAVREL, The Changes of Tavrel",
    "                              Version " CHANGES_VERSION,
    "            Program design and code by the Tavrel Programming Group",
    "        Judgments and line texts written afresh for this edition",
    " ",
    "Welcome to TAVREL, a consultation of the Book of Changes. The sixty-four",
    "hexagrams of this old Chinese classic picture the situations of a life",
    "and the ways in which they turn into one another. Each hexagram comes with",
    "its judgment and with a text for every one of its six lines.",
    " ",
    "Put to the oracle only matters that are serious to you. Come to it with a",
    "calm mind and ask one sincere question, plainly worded. Casual questions,",
    "or the same question asked again and again, bring only useless and",
    "confusing answers.",
    " ",
    "This program and its texts are free software under the MIT licence: anyone",
    "may use, copy, change and pass them on, with the copyright notice and the",
    "licence kept; there is no warranty. Comments and suggestions are welcome:",
    "write to the group at the address below, or leave a message on its board.",
    "    The Tavrel Programming Group",
    "    Post Office Box 64, Valley of Changes",
    "    Message board: TAVREL, node 8",
};

constexpr bool TitleLinesFit() {
  for (std::string_view line : kTitleLines) {
    if (line.empty() || line.size() > kTitleLineMax) return false;
  }
  return true;
}
static_assert(TitleLinesFit(), "title lines are 1 to 75 characters");

struct MenuEntry {
  int row;
  std::string_view text;
};
// The entries at column 28, in a box.
constexpr FrameRect kMenuBox{25, 2, 50, 20};
constexpr std::array<MenuEntry, 8> kMenuEntries = {{
    {4, "1. INSTRUCTIONS"},
    {6, "2. CONSULT TAVREL"},
    {8, "3. EXAMINE A GRAM"},
    {10, "4. INPUT A GRAM"},
    {12, "5. RECALL A SESSION"},
    {14, "6. RETURN TO READING"},
    {16, "7. EXAMINE TRIGRAMS"},
    {18, "8. EXIT PROGRAM"},
}};

// At start: no reading, no recording.
void ResetReading(ReadingRecord& reading) {
  reading.ReadingPresent = false;
  reading.RecordingSession = false;
}

// After every drawing of the menu: the page buffer holds nothing of a reading any more.
void ForgetLoadedTexts(ReadingRecord& reading) {
  reading.TextAlreadyLoaded = false;
  reading.LineTextsLoadedFor = LoadedFor::None;
}

// The method a consultation is journaled with.
std::string_view MethodName(CastMethod method) {
  switch (method) {
    case CastMethod::kCoins:
      return "coins";
    case CastMethod::kYarrow:
      return "yarrow";
    case CastMethod::kKeys:
      break;
  }
  return "keys";
}

// Entries 2, 3 and 4: a new reading (the judgment buffer is for the received hexagram, whose
// screen is the first view) cast, examined by number or typed, then the options bar over it;
// nothing more when the random source failed the cast, only why. A cast or typed one goes to
// the journal once its hexagram is shown; an examination by number does not.
common::Status NewReading(Console& con, ReadingRecord& reading, int entry, const CastSettings& cast,
                          Printer& printer, ConsultationJournal& journal) {
  reading.JudgmentLoadedFor = LoadedFor::Received;
  reading.ReadingPresent = true;
  reading.CurrentView = 1;
  if (entry == 2) {
    if (common::Status cast_lines = CastHexagram(con, reading, cast); !cast_lines) {
      return cast_lines;
    }
    journal.Reached(con, reading, MethodName(cast.method));
  } else if (entry == 3) {
    ExamineByNumber(con, reading);
  } else {
    EnterHexagramLines(con, reading);
    journal.Reached(con, reading, "typed");
  }
  RunReadingOptions(con, reading, printer, &journal);
  return common::Ok();
}

// Entry 5: the recall, the session text and the offer to print it; then, when a reading is
// held (recalled, or from before), its received hexagram's screen as the first view and the
// options bar.
void Recall(Console& con, ReadingRecord& reading, Printer& printer, DirectoryLister& directory,
            ConsultationJournal& journal) {
  RecallSession(con, reading, directory);
  ShowSessionText(con, reading);
  PrintSession(con, reading, printer);
  if (reading.ReadingPresent) {
    reading.JudgmentLoadedFor = LoadedFor::Received;
    reading.CurrentView = 1;
    ShowHexagramScreen(con, reading, reading.ReceivedLines, reading.ReceivedHexagram);
    RunReadingOptions(con, reading, printer, &journal);
  }
}

void RefuseReturn(Console& con) {
  con.SetTextColour(kRed);
  SetCursor(con, false);
  con.GotoXY(18, 22);
  con.StartTone(1000);
  con.Write("No Reading to return to - - Select Again");
  con.Delay(500);
  con.StopTone();
  con.Delay(1500);
  SetCursor(con, true);
}

void ExitScreen(Console& con) {
  con.SetTextColour(kYellow);
  con.ClearWindow();
  if (!con.Display().ColourMonitor) SetVideoMode(con, con.Display().StartVideoMode);
  con.GotoXY(14, 12);
  con.Write("The wise person heeds the advice of the Ch\x81n-Tzu!");
  con.GotoXY(1, 24);
  SetCursor(con, true);
  con.Present();
}

}  // namespace

void StartUpScreen(Console& con) {
  con.Display().StartVideoMode = GetVideoMode(con);
  SetVideoMode(con, kModeBw80);
  con.SetBackgroundColour(kBlack);
  con.SetTextColour(kYellow);
  con.ClearWindow();
  for (int i = 0; i < 4; ++i) {
    con.GotoXY(3, i + 1);
    con.Write(kTitleLines[i]);
  }
  con.SetTextColour(kWhite);
  for (int i = 4; i < 22; ++i) {
    con.GotoXY(3, i + 1);
    con.Write(kTitleLines[i]);
  }
  AskColourMonitor(con);
}

void DrawMainMenu(Console& con) {
  con.ClearWindow();
  DrawFrame(con, kMenuBox, false);
  for (const MenuEntry& entry : kMenuEntries) {
    con.GotoXY(28, entry.row);
    con.Write(entry.text);
  }
  con.SetTextColour(kYellow);
}

common::Status MainProgram(Console& con, ReadingRecord& reading, Printer& printer,
                           DirectoryLister& directory, const CastSettings& cast,
                           ConsultationJournal& journal) {
  StartUpScreen(con);
  ResetReading(reading);
  int choice = 0;
  do {
    DrawMainMenu(con);
    ForgetLoadedTexts(reading);
    con.GotoXY(28, 22);
    con.ClearToEndOfRow();
    con.Write("Select an Option: ");
    choice = ChooseNumber(con, 47, 22, 8);
    switch (choice) {
      case 1:
        ShowInstructions(con, reading);
        break;
      case 2:
      case 3:
      case 4:
        if (common::Status read = NewReading(con, reading, choice, cast, printer, journal); !read) {
          return read;
        }
        break;
      case 5:
        Recall(con, reading, printer, directory, journal);
        break;
      case 6:
        if (reading.ReadingPresent) {
          RunReadingOptions(con, reading, printer, &journal);
        } else {
          RefuseReturn(con);
        }
        break;
      case 7:
        ShowTrigramTables(con);
        break;
      default:
        ExitScreen(con);
        break;
    }
  } while (choice != 8);
  return common::Ok();
}

}  // namespace changes
