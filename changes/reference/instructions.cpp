/*
 * Finds and opens the instruction file, going through the disk-trouble dialogue until that works
 * or the user gives up, then reads each page as a fixed-size record, decodes it into the reading's
 * page buffer and writes it from there.
 */
#include "reference/instructions.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "model/reading_record.h"
#include "model/record_format.h"
#include "platform/data_files.h"
#include "screen/console.h"
#include "screen/disk_trouble.h"
#include "screen/display.h"

namespace changes {
namespace {

constexpr int kInstructionPages = 4;

}  // namespace

bool ShowInstructions(Console& con, ReadingRecord& reading) {
  std::ifstream file;
  const bool opened = RetryOnDiskTrouble(con, [&file, &con]() -> common::StatusOf<FileTrouble> {
    // A retry uses the same stream, so the state of the failed attempt is dropped first.
    file.close();
    file.clear();
    const std::optional<std::filesystem::path> path = con.Data().Find(kInstructionFile);
    if (!path) return SystemTrouble(std::string(kInstructionFile), ENOENT);
    // Zeroed so that an old error is not reported as the reason; if the open sets none, EIO stands
    // in.
    errno = 0;
    file.open(*path, std::ios::binary);
    if (file.is_open()) return common::Ok();
    return TroubleOf(common::Failure(errno != 0 ? errno : EIO, path->string()));
  });
  if (!opened) return false;

  reading.LineTextsLoadedFor = LoadedFor::None;  // the page buffer now holds instruction pages
  for (int page = 1; page <= kInstructionPages; ++page) {
    std::string record(kTextPage.Size(), '\0');
    // Pages lie back to back without a header: page 3 starts at 2 * Size().
    file.seekg(static_cast<std::streamoff>((page - 1) * kTextPage.Size()));
    file.read(record.data(), static_cast<std::streamsize>(record.size()));
    // A short read discards the partial page too.
    if (static_cast<std::size_t>(file.gcount()) != record.size())
      record.assign(record.size(), '\0');
    // A short read sets the end and fail bits, which would make the next page's read fail.
    file.clear();
    const auto lines = DecodeRecord(record, kTextPage);
    for (int i = 0; i < kPageLines; ++i) reading.Page[i] = lines[i];
    con.SetTextColour(kWhite);
    con.ClearWindow();
    for (int line = 1; line <= kPageLines; ++line) {
      con.GotoXY(3, line);
      con.Write(reading.Page[line - 1]);
    }
    PressAnyKey(con);
  }
  return true;
}

}  // namespace changes
