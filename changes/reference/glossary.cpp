#include "reference/glossary.h"

#include <optional>
#include <string>

#include "model/glossary_tables.h"
#include "model/record_format.h"
#include "platform/data_files.h"
#include "screen/console.h"
#include "screen/disk_trouble.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace changes {
namespace {

constexpr int kEntryMax = 40;
constexpr int kSavedWidth = 74;
constexpr int kSavedHeight = 12;

void ShowWordList() {
  for (int first = 0; first < kGlossaryWordListLines; first += 5) {
    ClearWindow();
    SetTextColour(kWhite);
    GotoXY(1, 3);
    for (int i = first; i < first + 5; ++i) {
      WriteText(GlossaryWordList[i]);
      NewLine();
    }
    PressAnyKey();
  }
}

// One attempt at GLOSS.DAT: a failed open (or a file without the record) goes through the
// disk-trouble dialogue once, whose answer is returned (G asks for the word anew); kNone when
// the definition is shown.
DiskTrouble ShowDefinition(std::uint8_t n) {
  std::optional<std::string> record;
  Con().Present();  // the entry is seen as taken while the file is looked up and read
  if (auto path = FindDataFile(kGlossaryFile)) {
    record = ReadRecordBytes(*path, kGlossaryRecord, n - 1u);
  }
  const DiskTrouble trouble = CheckDiskTrouble(record.has_value());
  if (trouble != DiskTrouble::kNone) return trouble;
  const auto lines = DecodeRecord(*record, kGlossaryRecord);
  ClearWindow();
  for (int i = 1; i <= static_cast<int>(kGlossaryRecord.lineCount); ++i) {
    GotoXY(2, i);
    WriteText(lines[i - 1]);
  }
  return DiskTrouble::kNone;
}

}  // namespace

void OpenGlossaryWindow() {
  char answer;
  do {
    GotoXY(1, 24);
    ClearToEndOfRow();
    GotoXY(13, 24);
    WriteText("Do you want an Upper or Lower Window? (U/L) ");
    answer = ReadFirstChar();
  } while (answer != 'U' && answer != 'L' && answer != 'u' && answer != 'l');
  const bool upper = answer == 'U' || answer == 'u';
  const FrameRect box{2, upper ? 2 : 13, 74, upper ? 12 : 23};
  SaveRect(box.left, box.top, kSavedWidth, kSavedHeight);
  GotoXY(1, 24);
  ClearToEndOfRow();
  DrawFrame(box, true);
  SetWindow(3, box.top + 1, 73, box.bottom - 1);
  SetBackgroundColour(Display().BackgroundColour);
  ClearWindow();
  GlossaryLookUp(box);
  FullWindow();
}

void GlossaryLookUp(const FrameRect& box) {
  GotoXY(2, 2);
  WriteText(" This is the Glossary Look-up Procedure ");
  for (;;) {
    std::string entry;
    do {
      GotoXY(7, 7);
      WriteText("Enter the Word or Phrase to be checked: ");
      entry = ReadLineInput(kEntryMax);
    } while (entry.empty());
    const std::string key = GlossaryKeyOf(entry);
    bool ask = true;
    if (key == "?      ") {
      ShowWordList();
      ask = false;
    } else if (const std::uint8_t n = FindGlossaryWord(key)) {
      const DiskTrouble trouble = ShowDefinition(n);
      if (trouble == DiskTrouble::kGivenUp) break;
      ask = trouble == DiskTrouble::kNone;
    } else {
      GotoXY(6, 7);
      ClearToEndOfRow();
      WriteText("\"" + entry + "\" does not have a special definition.");
    }
    if (ask) {
      GotoXY(9, 8);
      SetTextColour(kYellow);
      WriteText("      Would you like to check another? (Y/N) ");
      if (AskYesNo(WhereX(), WhereY()) == 'N') break;
    }
    ClearWindow();
    SetTextColour(kWhite);
  }
  RestoreRect(box.left, box.top, kSavedWidth, kSavedHeight);
}

}  // namespace changes
