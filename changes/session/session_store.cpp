#include "session/session_store.h"

#include <array>
#include <optional>
#include <vector>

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
constexpr std::array<int, 3> kListingColumns = {16, 29, 42};

// Reads a name into the name buffer, in upper case.
std::string ReadName(Console& con, std::string& buffer) {
  buffer = UpperCaseName(ReadLineInput(con, static_cast<int>(kSessionLineMax)));
  return buffer;
}

// The data file a session name would stand for: the data files are looked for in the current
// directory first, so a session saved under such a name takes the place of the program's own
// file wherever the program is started in that folder. The folder part of the name does not
// matter.
std::optional<std::string_view> DataFileOfName(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return DataFileNamed(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

std::string UpperCaseName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string ListedName(std::string_view name) {
  std::string listed;
  for (char c : name) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte > 126 || listed.size() == kListedNameMax) break;
    listed += c;
  }
  return listed;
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

bool SaveSession(Console& con, ReadingRecord& reading) {
  ReadingRecord& r = reading;
  for (;;) {
    con.SetTextColour(kYellow);
    con.GotoXY(1, 23);
    con.ClearToEndOfRow();
    con.GotoXY(1, 22);
    con.Write("Please enter a name for your file now,");
    con.GotoXY(1, 23);
    con.Write("or enter \"Q\" to exit without saving the file: ");
    const std::string name = ReadName(con, r.SessionText[0]);
    if (name.empty()) continue;
    if (name == "Q") return false;
    if (const std::optional<std::string_view> data = DataFileOfName(name)) {
      con.SetTextColour(kRed);
      con.GotoXY(1, 23);
      con.ClearToEndOfRow();
      con.Write(DataFileNameMessage(*data));
      PressAnyKey(con);
      continue;
    }
    // Shown before the file is written and flushed, which may take a while: the screen must
    // not look as if Enter had been missed.
    con.Present();
    const bool saved = ReplaceSessionFile(name, EncodeSessionRecord(SessionRecordOf(r)));
    const DiskTrouble trouble = CheckDiskTrouble(con, saved);
    if (trouble == DiskTrouble::kTryAgain) continue;
    return trouble == DiskTrouble::kNone;
  }
}

void RecallSession(Console& con, ReadingRecord& reading, DirectoryLister& directory) {
  ReadingRecord& r = reading;
  r.SessionTextPresent = true;
  con.SetTextColour(kYellow);
  for (;;) {
    std::string name;
    do {
      con.GotoXY(16, 24);
      con.ClearToEndOfRow();
      con.Write("Enter a File name or Q to exit: ");
      name = ReadName(con, r.SessionText[0]);
    } while (name.empty());
    if (name == "Q") {
      r.SessionTextPresent = false;
      return;
    }
    con.GotoXY(16, 23);
    con.ClearToEndOfRow();
    con.Present();  // what was typed is seen as taken while the file is read
    const std::optional<std::string> bytes = ReadSessionFile(name, kSessionRecordSize + 1);
    if (!bytes) {
      con.GotoXY(16, 24);
      con.Write("File not found - want a Directory? (Y/N) ");
      if (AskYesNo(con, con.WhereX(), con.WhereY()) == 'Y') ShowDirectory(con, directory);
      continue;
    }
    SessionRecordFault fault = SessionRecordFault::kNone;
    const std::optional<SessionRecord> record = DecodeSessionRecord(*bytes, &fault);
    if (!record) {
      con.SetTextColour(kRed);
      con.GotoXY(16, 23);
      con.Write(RefusalMessage(fault));
      con.SetTextColour(kYellow);
      continue;
    }
    ApplySessionRecord(*record, r);
    r.ReadingPresent = true;
    r.RecordingSession = true;
    r.QuestionComplete = true;
    r.ReadingRecalled = true;
    r.JudgmentLoadedFor = LoadedFor::None;
    r.LineTextsLoadedFor = LoadedFor::None;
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
    con.Write(ListedName(name));
    if (++inRow == kListingColumns.size()) {
      con.NewLine();
      inRow = 0;
    }
  }
  for (int i = 0; i < 4; ++i) con.NewLine();
}

}  // namespace changes
