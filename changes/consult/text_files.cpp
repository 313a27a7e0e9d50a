/*
 * Fetches hexagram texts from the data files into the buffers of the reading. Both loaders return
 * at once when TextAlreadyLoaded is set, which the caller must have worked out beforehand;
 * otherwise they go through ReadDataRecord, which repeats the lookup and the read until they
 * succeed or the user gives up. A buffer is overwritten only after a successful read, while giving
 * up resets its tag to None so that the next request reads again.
 */
#include "consult/text_files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "model/reading_record.h"
#include "platform/data_files.h"
#include "screen/console.h"
#include "screen/disk_trouble.h"
#include "screen/display.h"

namespace changes {
namespace {

template <std::size_t N>
void Store(std::array<std::string, N>& buffer, const std::string& record, RecordShape shape) {
  const auto lines = DecodeRecord(record, shape);
  // A record with fewer lines than the buffer blanks the rest, so no text of the previous hexagram
  // remains.
  for (std::size_t i = 0; i < N; ++i) buffer[i] = i < lines.size() ? lines[i] : std::string();
}

}  // namespace

std::optional<std::string> ReadDataRecord(Console& con, std::string_view dosName, RecordShape shape,
                                          std::size_t number,
                                          const std::function<void()>& beforeAttempt) {
  std::optional<std::string> record;
  const bool read = RetryOnDiskTrouble(con, [&]() -> common::StatusOf<FileTrouble> {
    if (beforeAttempt) beforeAttempt();
    con.Present();  // what is drawn so far stays in view while the file is looked up and read
    record.reset();
    const std::optional<std::filesystem::path> path = con.Data().Find(dosName);
    // A file that is not found is reported like a failed open, so it reaches the same retry
    // dialogue.
    if (!path) return SystemTrouble(std::string(dosName), ENOENT);
    common::Result<std::string> read = ReadRecord(*path, shape, number);
    if (!read) return TroubleOf(read.error());
    record = std::move(read).value();
    return common::Ok();
  });
  if (!read) return std::nullopt;
  return record;
}

std::string KingWenLabel(HexagramIndex b) {
  char label[8];
  std::snprintf(label, sizeof label, "%3d", KingWenNumberOf(b));
  return label;
}

bool LoadJudgment(Console& con, ReadingRecord& reading, HexagramIndex b) {
  if (reading.TextAlreadyLoaded) return true;
  // Hexagrams count from 1 and records from 0: hexagram 1 is record 0.
  auto record = ReadDataRecord(con, kJudgmentFile, kJudgmentRecord, b - 1u);
  if (!record) {
    reading.JudgmentLoadedFor = LoadedFor::None;
    return false;
  }
  Store(reading.Judgment, *record, kJudgmentRecord);
  return true;
}

bool LoadLineTexts(Console& con, ReadingRecord& reading, HexagramIndex b) {
  if (reading.TextAlreadyLoaded) {
    // No read takes place here, so the header that would be drawn before each attempt has to be
    // drawn now.
    DrawLineTextsHeader(con, b);
    return true;
  }
  // The pages run on from the first file into the second: hexagram kSeek1Pages + 1 is record 0 of
  // the second file.
  const bool first = b <= kSeek1Pages;
  auto record = ReadDataRecord(con, first ? kLineTextFile1 : kLineTextFile2, kTextPage,
                               first ? b - 1u : b - 1u - kSeek1Pages,
                               [&con, b] { DrawLineTextsHeader(con, b); });
  if (!record) {
    reading.LineTextsLoadedFor = LoadedFor::None;
    return false;
  }
  Store(reading.Page, *record, kTextPage);
  return true;
}

void DrawLineTextsHeader(Console& con, HexagramIndex b) {
  con.SetTextColour(kYellow);
  con.ClearWindow();
  con.GotoXY(10, 1);
  con.Write(KingWenLabel(b));
  con.Write(". ");
  con.Write(HexagramChineseName(b));
  con.Write(HexagramEnglishName(b));
}

}  // namespace changes
