#include "session/session_store.h"

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/cp437.h"
#include "common/file_replacer.h"
#include "common/typed_text.h"
#include "model/reading_record.h"
#include "model/record_format.h"
#include "screen/console.h"
#include "screen/disk_trouble.h"
#include "screen/display.h"
#include "screen/keyboard.h"
#include "session/session_file.h"

namespace changes {
namespace {

constexpr std::size_t kListedNameMax = 20;
// Three names to a row, each in cells of its own: 20 characters and a blank.
constexpr std::array<int, 3> kListingColumns = {16, 37, 58};

using common::WithoutBlanksAround;

// Reads a name: the line as typed with the blanks around it dropped. The name buffer gets it
// in the form it is saved under (Q, in either case, as Q).
std::string ReadName(Console& con, std::string& buffer) {
  const std::string line = ReadLineInput(con, static_cast<int>(kSessionLineMax));
  const std::string typed(WithoutBlanksAround(line));
  buffer = typed == "q" || typed == "Q" ? "Q" : SessionName(typed);
  return typed;
}

// Where the folder part of a name ends (after its last '/'); 0 without one.
std::size_t FilePartStart(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The data file a session name would stand for: the data files are looked for in the current
// directory first, so a session saved under such a name takes the place of the program's own
// file wherever the program is started in that folder. The folder part of the name does not
// matter.
std::optional<std::string_view> DataFileOfName(std::string_view name) {
  return DataFileNamed(name.substr(FilePartStart(name)));
}

}  // namespace

std::string SessionName(std::string_view typed) {
  typed = WithoutBlanksAround(typed);
  const std::size_t file = FilePartStart(typed);
  return std::string(typed.substr(0, file)) + common::UpperCase(typed.substr(file));
}

common::Result<std::string> ReadSessionFileAnyCase(std::string_view name, std::size_t limit) {
  common::Result<std::string> typed = ReadSessionFile(name, limit);
  if (typed) return typed;
  const std::size_t file = FilePartStart(name);
  const std::string folder(name.substr(0, file));
  for (const std::string& candidate :
       {folder + common::UpperCase(name.substr(file)), folder + common::LowerCase(name.substr(file))}) {
    if (common::Result<std::string> bytes = ReadSessionFile(candidate, limit)) return bytes;
  }
  // The folder's entries, once: a name in mixed case, or with its accents composed otherwise.
  const std::string wanted = common::CaseFolded(name.substr(file));
  const std::filesystem::path dir = folder.empty() ? "." : std::filesystem::path(folder);
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    if (common::CaseFolded(it->path().filename().string()) != wanted) continue;
    if (common::Result<std::string> bytes = ReadSessionFileAt(it->path(), limit)) return bytes;
  }
  return typed;
}

std::string ListedName(std::string_view name) {
  // A name whose accents are stored apart from their letters (as some systems store them)
  // shows with them composed.
  bool utf8 = true;
  for (std::string_view rest = name; utf8 && !rest.empty();) {
    char32_t c = 0;
    rest.remove_prefix(common::DecodeUtf8(rest, c));
    utf8 = c != common::kNotUtf8;
  }
  if (utf8) {
    const std::string composed = common::NormaliseTyped(name);
    if (composed != name) return ListedName(composed);
  }
  // The characters the screen shows as themselves: up to the first control, C1 control, byte
  // that is not UTF-8, or character of no width (which would not show where it stands).
  std::size_t shown = 0;
  while (shown < name.size()) {
    char32_t c = 0;
    const std::size_t length = common::DecodeUtf8(name.substr(shown), c);
    if (c == common::kNotUtf8 || c < 0x20 || (c >= 0x7F && c < 0xA0) ||
        common::CharacterWidth(c) == 0) {
      break;
    }
    shown += length;
  }
  const std::string_view printable = name.substr(0, shown);
  if (shown == name.size() && common::TextWidth(printable) <= kListedNameMax) {
    return std::string(name);
  }
  return std::string(common::FirstColumns(printable, kListedNameMax - 1)) + std::string(kListingCut);
}

std::string DataFileNameMessage(std::string_view dataFile) {
  return std::string(dataFile) + " is a data file of this program - - choose another name";
}

std::string_view RefusalMessage(SessionRecordFault fault) {
  if (fault == SessionRecordFault::kWrongSize) {
    return "Not a session file (not 1535 bytes) - - try again";
  }
  return "Not a session file (values out of range) - - try again";
}

std::string NoFileNameMessage(std::string_view name) {
  constexpr std::string_view kNoFile = " has no file name after its last / - - add one";
  const std::size_t room = kScreenColumns - kNoFile.size();
  const std::string shown = common::TextWidth(name) <= room
                                ? std::string(name)
                                : "..." + std::string(common::LastColumns(name, room - 3));
  return shown + std::string(kNoFile);
}

void ShowSavedNotice(Console& con, std::string_view name, SavedText text) {
  std::string_view before = "The session is saved as ";
  std::string_view after;
  if (text == SavedText::kMarked) {
    before = "Saved as ";
    after = " - - the file shows as ? what it cannot hold";
  } else if (text == SavedText::kMarkedJournaled) {
    before = "Saved as ";
    after = " - - the journal keeps what the file shows as ?";
  }
  // A name too long for the row loses its start, shown as "...", so that the file part stays
  // in view, as in the disk-trouble dialogue.
  const std::size_t room = kScreenColumns - before.size() - after.size();
  const std::string shown = common::TextWidth(name) <= room
                                ? std::string(name)
                                : "..." + std::string(common::LastColumns(name, room - 3));
  // Said on the bottom row, which nothing uses here, in the prompt's colour, until the next
  // key.
  con.ShowUntilNextKey(kScreenRows, std::string(before) + shown + std::string(after),
                       static_cast<std::uint8_t>((con.TextAttr() & 0x70) | kYellow));
}

bool SaveSession(Console& con, ReadingRecord& reading) {
  for (;;) {
    con.SetTextColour(kYellow);
    con.GotoXY(1, 23);
    con.ClearToEndOfRow();
    con.GotoXY(1, 22);
    con.Write("Please enter a name for your file now,");
    con.GotoXY(1, 23);
    con.Write("or enter \"Q\" to exit without saving the file: ");
    ReadName(con, reading.SessionText[0]);
    // A name longer than row 23 holds ran on into row 24 (Enter then took the cursor on to row
    // 25): that part goes, so nothing of it stands under the next question.
    if (con.WhereY() > 24) {
      con.GotoXY(1, 24);
      con.ClearToEndOfRow();
    }
    const std::string& name = reading.SessionText[0];
    if (name.empty()) continue;
    if (name == "Q") return false;
    std::string refusal;
    if (FilePartStart(name) == name.size()) {
      refusal = NoFileNameMessage(name);
    } else if (const std::optional<std::string_view> data = DataFileOfName(name)) {
      refusal = DataFileNameMessage(*data);
    }
    if (!refusal.empty()) {
      con.SetTextColour(kRed);
      con.GotoXY(1, 23);
      con.ClearToEndOfRow();
      con.WriteText(refusal);
      PressAnyKey(con);
      continue;
    }
    // Shown before the file is written and flushed, which may take a while: the screen must
    // not look as if Enter had been missed.
    con.Present();
    common::PosixFileOps files;
    common::StatusOf<FileTrouble> attempt = common::Ok();
    if (const common::Status saved =
            ReplaceSessionFile(name, EncodeSessionRecord(SessionRecordOf(reading)), files);
        !saved) {
      attempt = FileTrouble{name, TroubleOf(saved.error()).reason};
    }
    const DiskTrouble trouble = CheckDiskTrouble(con, attempt);
    if (trouble == DiskTrouble::kTryAgain) continue;
    if (trouble == DiskTrouble::kGivenUp) return false;
    ShowSavedNotice(con, name,
                    SessionTextFitsRecord(reading) ? SavedText::kWhole : SavedText::kMarked);
    return true;
  }
}

void RecallSession(Console& con, ReadingRecord& reading, DirectoryLister& directory) {
  reading.SessionTextPresent = true;
  con.SetTextColour(kYellow);
  for (;;) {
    std::string name;
    do {
      con.GotoXY(16, 24);
      con.ClearToEndOfRow();
      con.Write("Enter a File name or Q to exit: ");
      // A long name runs on into the bottom row: nothing of it stays there under what follows.
      const SavedRow bottom(con, kScreenRows);
      name = ReadName(con, reading.SessionText[0]);
      bottom.Restore();
    } while (name.empty());
    if (reading.SessionText[0] == "Q") {
      reading.SessionTextPresent = false;
      return;
    }
    con.GotoXY(16, 23);
    con.ClearToEndOfRow();
    con.Present();  // what was typed is seen as taken while the file is read
    const common::Result<std::string> bytes = ReadSessionFileAnyCase(name, kSessionRecordSize + 1);
    if (!bytes) {
      con.GotoXY(16, 24);
      con.ClearToEndOfRow();  // nothing of a longer name typed before stays behind the question
      con.Write("File not found - want a Directory? (Y/N) ");
      if (AskYesNo(con, con.WhereX(), con.WhereY()) == 'Y') ShowDirectory(con, directory);
      continue;
    }
    const common::Result<SessionRecord, SessionRecordFault> record = DecodeSessionRecord(*bytes);
    if (!record) {
      con.SetTextColour(kRed);
      con.GotoXY(16, 23);
      con.Write(RefusalMessage(record.error()));
      con.SetTextColour(kYellow);
      continue;
    }
    ApplySessionRecord(*record, reading);
    reading.ReadingPresent = true;
    reading.RecordingSession = true;
    reading.QuestionComplete = true;
    reading.ReadingRecalled = true;
    reading.JudgmentLoadedFor = LoadedFor::None;
    reading.LineTextsLoadedFor = LoadedFor::None;
    return;
  }
}

void ShowDirectory(Console& con, DirectoryLister& directory) {
  const std::vector<std::string> names = directory.Entries();
  con.ClearWindow();
  if (names.empty()) {
    for (int i = 0; i < 3; ++i) con.NewLine();
    return;
  }
  std::size_t inRow = 0;
  for (const std::string& name : names) {
    con.GotoXY(kListingColumns[inRow], kScreenRows);
    con.WriteText(ListedName(name));
    if (++inRow == kListingColumns.size()) {
      con.NewLine();
      inRow = 0;
    }
  }
  for (int i = 0; i < 4; ++i) con.NewLine();
}

}  // namespace changes
