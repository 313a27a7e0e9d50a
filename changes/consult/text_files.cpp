#include "consult/text_files.h"

#include <cstdio>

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
  for (std::size_t i = 0; i < N; ++i) buffer[i] = i < lines.size() ? lines[i] : std::string();
}

}  // namespace

std::optional<std::string> ReadDataRecord(std::string_view dosName, RecordShape shape,
                                          std::size_t number,
                                          const std::function<void()>& beforeAttempt) {
  std::optional<std::string> record;
  const bool read = RetryOnDiskTrouble([&] {
    if (beforeAttempt) beforeAttempt();
    Con().Present();  // what is drawn so far stays in view while the file is looked up and read
    record.reset();
    if (auto path = FindDataFile(dosName)) record = ReadRecordBytes(*path, shape, number);
    return record.has_value();
  });
  if (!read) return std::nullopt;
  return record;
}

std::string KingWenLabel(HexagramIndex b) {
  char label[8];
  std::snprintf(label, sizeof label, "%3d", KingWenNumberOf(b));
  return label;
}

bool LoadJudgment(HexagramIndex b) {
  ReadingRecord& r = Reading();
  if (r.TextAlreadyLoaded) return true;
  auto record = ReadDataRecord(kJudgmentFile, kJudgmentRecord, b - 1u);
  if (!record) {
    r.JudgmentLoadedFor = LoadedFor::None;
    return false;
  }
  Store(r.Judgment, *record, kJudgmentRecord);
  return true;
}

bool LoadLineTexts(HexagramIndex b) {
  ReadingRecord& r = Reading();
  if (r.TextAlreadyLoaded) {
    DrawLineTextsHeader(b);
    return true;
  }
  const bool first = b <= kSeek1Pages;
  auto record =
      ReadDataRecord(first ? kLineTextFile1 : kLineTextFile2, kTextPage,
                     first ? b - 1u : b - 1u - kSeek1Pages, [b] { DrawLineTextsHeader(b); });
  if (!record) {
    r.LineTextsLoadedFor = LoadedFor::None;
    return false;
  }
  Store(r.Page, *record, kTextPage);
  return true;
}

void DrawLineTextsHeader(HexagramIndex b) {
  SetTextColour(kYellow);
  ClearWindow();
  GotoXY(10, 1);
  WriteText(KingWenLabel(b));
  WriteText(". ");
  WriteText(HexagramChineseName(b));
  WriteText(HexagramEnglishName(b));
}

}  // namespace changes
