#include "session/session_store.h"

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/cp437.h"
#include "common/file_replacer.h"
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
constexpr std::string_view kSavedAs = "The session is saved as ";
// Three names to a row, each in cells of its own: 20 characters and a blank.
constexpr std::array<int, 3> kListingColumns = {16, 37, 58};

std::string_view WithoutBlanksAround(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Reads a name: the line as typed with the blanks around it dropped. The name buffer gets it
// in the form it is saved under (Q, in either case, as Q).
std::string ReadName(Console& con, std::string& buffer) {
  const std::string line = ReadLineInput(con, static_cast<int>(kSessionLineMax));
  const std::string typed(WithoutBlanksAround(line));
  buffer = UpperCaseName(typed) == "Q" ? "Q" : SessionName(typed);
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

std::string UpperCaseName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string LowerCaseName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string SessionName(std::string_view typed) {
  typed = WithoutBlanksAround(typed);
  const std::size_t file = FilePartStart(typed);
  return std::string(typed.substr(0, file)) + UpperCaseName(typed.substr(file));
}

std::optional<std::string> ReadSessionFileAnyCase(std::string_view name, std::size_t limit) {
  const std::size_t file = FilePartStart(name);
  const std::string folder(name.substr(0, file));
  for (const std::string& candidate : {std::string(name), folder + UpperCaseName(name.substr(file)),
                                       folder + LowerCaseName(name.substr(file))}) {
    if (auto bytes = ReadSessionFile(candidate, limit)) return bytes;
  }
  // The folder's entries, once: a name in mixed case.
  const std::string wanted = LowerCaseName(SessionFilePath(name.substr(file)));
  const std::filesystem::path dir = folder.empty() ? "." : SessionFilePath(folder);
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    if (LowerCaseName(it->path().filename().string()) != wanted) continue;
    if (auto bytes = ReadSessionFileAt(it->path(), limit)) return bytes;
  }
  return std::nullopt;
}

std::string ListedName(std::string_view name) {
  std::string listed;
  std::size_t at = 0;
  while (at < name.size() && listed.size() <= kListedNameMax) {
    char32_t c = 0;
    const std::size_t length = common::DecodeUtf8(name.substr(at), c);
    const std::optional<unsigned char> byte =
        c < 32 || c == 127 ? std::nullopt : common::UnicodeToCp437(c);
    if (!byte) break;
    listed += static_cast<char>(*byte);
    at += length;
  }
  if (at == name.size() && listed.size() <= kListedNameMax) return listed;
  if (listed.size() >= kListedNameMax) listed.resize(kListedNameMax - 1);
  return listed + kListingCut;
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
  for (;;) {
    con.SetTextColour(kYellow);
    con.GotoXY(1, 23);
    con.ClearToEndOfRow();
    con.GotoXY(1, 22);
    con.Write("Please enter a name for your file now,");
    con.GotoXY(1, 23);
    con.Write("or enter \"Q\" to exit without saving the file: ");
    ReadName(con, reading.SessionText[0]);
    const std::string& name = reading.SessionText[0];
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
    common::PosixFileOps files;
    std::optional<FileTrouble> fault;
    if (const common::Status saved =
            ReplaceSessionFile(name, EncodeSessionRecord(SessionRecordOf(reading)), files);
        !saved) {
      fault = FileTrouble{name, TroubleOf(saved.error()).reason};
    }
    const DiskTrouble trouble = CheckDiskTrouble(con, fault);
    if (trouble == DiskTrouble::kTryAgain) continue;
    if (trouble == DiskTrouble::kGivenUp) return false;
    // Said on the bottom row, which nothing uses here, in the prompt's colour, until the next
    // key.
    // A name too long for the row loses its start, shown as "...", so that the file part
    // stays in view, as in the disk-trouble dialogue.
    const std::size_t room = kScreenColumns - kSavedAs.size();
    const std::string shown =
        name.size() <= room ? name : "..." + name.substr(name.size() - (room - 3));
    con.ShowUntilNextKey(kScreenRows, std::string(kSavedAs) + shown,
                         static_cast<std::uint8_t>((con.TextAttr() & 0x70) | kYellow));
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
      name = ReadName(con, reading.SessionText[0]);
    } while (name.empty());
    if (reading.SessionText[0] == "Q") {
      reading.SessionTextPresent = false;
      return;
    }
    con.GotoXY(16, 23);
    con.ClearToEndOfRow();
    con.Present();  // what was typed is seen as taken while the file is read
    const std::optional<std::string> bytes = ReadSessionFileAnyCase(name, kSessionRecordSize + 1);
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
    con.Write(ListedName(name));
    if (++inRow == kListingColumns.size()) {
      con.NewLine();
      inRow = 0;
    }
  }
  for (int i = 0; i < 4; ++i) con.NewLine();
}

}  // namespace changes
