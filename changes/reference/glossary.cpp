#include "reference/glossary.h"

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "common/cp437.h"
#include "common/typed_text.h"
#include "model/glossary_tables.h"
#include "model/record_format.h"
#include "platform/data_files.h"
#include "screen/console.h"
#include "screen/disk_trouble.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace changes {
namespace {

constexpr int kEntryMax = 40;  // columns
constexpr int kSavedWidth = 74;
constexpr int kSavedHeight = 12;

void ShowWordList(Console& con) {
  for (int first = 0; first < kGlossaryWordListLines; first += 5) {
    con.ClearWindow();
    con.SetTextColour(kWhite);
    con.GotoXY(1, 3);
    for (int i = first; i < first + 5; ++i) {
      con.Write(GlossaryWordList[i]);
      con.NewLine();
    }
    PressAnyKey(con);
  }
}

// One attempt at GLOSS.DAT: a failed open (or a file without the record) goes through the
// disk-trouble dialogue once, whose answer is returned (G asks for the word anew); kNone when
// the definition is shown.
DiskTrouble ShowDefinition(Console& con, std::uint8_t n) {
  std::optional<std::string> record;
  common::StatusOf<FileTrouble> attempt = common::Ok();
  con.Present();  // the entry is seen as taken while the file is looked up and read
  if (auto path = con.Data().Find(kGlossaryFile)) {
    common::Result<std::string> read = ReadRecord(*path, kGlossaryRecord, n - 1u);
    if (read) {
      record = std::move(read).value();
    } else {
      attempt = TroubleOf(read.error());
    }
  } else {
    attempt = SystemTrouble(std::string(kGlossaryFile), ENOENT);
  }
  const DiskTrouble trouble = CheckDiskTrouble(con, attempt);
  if (trouble != DiskTrouble::kNone) return trouble;
  const auto lines = DecodeRecord(*record, kGlossaryRecord);
  con.ClearWindow();
  for (int i = 1; i <= static_cast<int>(kGlossaryRecord.lineCount); ++i) {
    con.GotoXY(2, i);
    con.Write(lines[i - 1]);
  }
  return DiskTrouble::kNone;
}

}  // namespace

void OpenGlossaryWindow(Console& con) {
  char32_t answer;
  do {
    con.GotoXY(1, 24);
    con.ClearToEndOfRow();
    con.GotoXY(13, 24);
    con.Write("Do you want an Upper or Lower Window? (U/L) ");
    // A long answer runs on into the bottom row: nothing of it stays beside the question or
    // under the window.
    const SavedRow bottom(con, kScreenRows);
    answer = ReadFirstChar(con);
    bottom.Restore();
  } while (answer != 'U' && answer != 'L' && answer != 'u' && answer != 'l');
  const bool upper = answer == 'U' || answer == 'u';
  const FrameRect box{2, upper ? 2 : 13, 74, upper ? 12 : 23};
  SaveRect(con, box.left, box.top, kSavedWidth, kSavedHeight);
  con.GotoXY(1, 24);
  con.ClearToEndOfRow();
  DrawFrame(con, box, true);
  con.SetWindow(3, box.top + 1, 73, box.bottom - 1);
  con.SetBackgroundColour(con.Display().BackgroundColour);
  con.ClearWindow();
  GlossaryLookUp(con, box);
  con.FullWindow();
}

void GlossaryLookUp(Console& con, const FrameRect& box) {
  con.GotoXY(2, 2);
  con.Write(" This is the Glossary Look-up Procedure ");
  for (;;) {
    // The word as typed with the blanks around it dropped, as a file name is. A word with a
    // character the code page lacks is none of the glossary's.
    std::string entry;
    do {
      con.GotoXY(7, 7);
      con.Write("Enter the Word or Phrase to be checked: ");
      // What a long entry runs on into on row 8 goes: the message takes the entry without
      // the blanks around it, so it may not cover it again.
      const SavedRow below(con, con.WindowTop() + 7);
      entry = std::string(common::WithoutBlanksAround(ReadLineInput(con, kEntryMax)));
      below.Restore();
    } while (entry.empty());
    const common::Result<std::string, common::Cp437Fault> cp437 = common::Utf8ToCp437Strict(entry);
    const std::string key = cp437 ? GlossaryKeyOf(cp437.value()) : std::string();
    bool ask = true;
    int questionRow = 8;
    if (key == "?      ") {
      ShowWordList(con);
      ask = false;
    } else if (const std::uint8_t n = key.empty() ? 0 : FindGlossaryWord(key)) {
      const DiskTrouble trouble = ShowDefinition(con, n);
      if (trouble == DiskTrouble::kGivenUp) break;
      ask = trouble == DiskTrouble::kNone;
    } else {
      con.GotoXY(6, 7);
      con.ClearToEndOfRow();
      const std::string message = "\"" + entry + "\" does not have a special definition.";
      con.WriteText(message);
      // A long message runs on into row 8 (over the end of the typed entry, which is cleared
      // behind it): the question then goes below it, so both stay whole.
      if (common::TextWidth(message) > static_cast<std::size_t>(con.WindowWidth() - 5)) {
        con.ClearToEndOfRow();
        questionRow = 9;
      }
    }
    if (ask) {
      con.GotoXY(9, questionRow);
      con.SetTextColour(kYellow);
      con.Write("      Would you like to check another? (Y/N) ");
      if (AskYesNo(con, con.WhereX(), con.WhereY()) == 'N') break;
    }
    con.ClearWindow();
    con.SetTextColour(kWhite);
  }
  RestoreRect(con, box.left, box.top, kSavedWidth, kSavedHeight);
}

}  // namespace changes
