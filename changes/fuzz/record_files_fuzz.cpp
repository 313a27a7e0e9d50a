// The record files of the texts (JUDGES.DAT, SEEK1.DAT, SEEK2.DAT, INSTRUCT.DAT, GLOSS.DAT)
// replaced by arbitrary bytes in the current directory, where they are looked for first: the
// records decode to lines within their width, and the screens that show them draw them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "consult/reading_screens.h"
#include "consult/text_files.h"
#include "fuzz_support.h"
#include "model/glossary_tables.h"
#include "model/reading_record.h"
#include "model/record_format.h"
#include "reference/glossary.h"
#include "reference/instructions.h"
#include "testing/headless_backend.h"

using namespace changes;

namespace {

struct DataFile {
  const char* name;
  RecordShape shape;
};
constexpr DataFile kFiles[] = {{"JUDGES.DAT", kJudgmentRecord},
                               {"SEEK1.DAT", kTextPage},
                               {"SEEK2.DAT", kTextPage},
                               {"INSTRUCT.DAT", kTextPage},
                               {"GLOSS.DAT", kGlossaryRecord}};

void CheckDecoded(std::string_view bytes, RecordShape shape) {
  for (size_t at = 0; at + shape.Size() <= bytes.size(); at += shape.Size()) {
    const auto lines = DecodeRecord(bytes.substr(at, shape.Size()), shape);
    fuzz::Require(lines.size() == shape.lineCount, "a record has its lines");
    for (const std::string& line : lines) {
      fuzz::Require(line.size() <= shape.lineWidth, "a line within its width");
    }
  }
}

void Show(fuzz::FuzzConsole& screen, int file, uint8_t choice) {
  Console& con = screen.con;
  ReadingRecord& reading = screen.reading;
  const ReadingRecord& r = reading;
  // Hexagram indexes 1 to 64; the line texts of SEEK2.DAT start after those of SEEK1.DAT.
  HexagramIndex b = static_cast<HexagramIndex>(1 + choice % 64);
  HexagramLines lines{};
  for (int i = 0; i < 6; ++i) lines[i] = static_cast<std::uint8_t>((choice >> (i % 4)) & 3);
  switch (file) {
    case 0:
      if (LoadJudgment(con, reading, b)) ShowHexagramScreen(con, reading, lines, b);
      break;
    case 1:
    case 2:
      if (file == 2 && b <= kSeek1Pages) b = static_cast<HexagramIndex>(b + kSeek1Pages);
      if (file == 1 && b > kSeek1Pages) b = static_cast<HexagramIndex>(b - kSeek1Pages);
      if (LoadLineTexts(con, reading, b)) ShowLineTexts(con, reading, lines, b);
      break;
    case 3:
      ShowInstructions(con, reading);
      break;
    default:
      OpenGlossaryWindow(con);
      break;
  }
  for (const std::string& line : r.Judgment) {
    fuzz::Require(line.size() <= kRecordLineMax, "judgment line within 78 characters");
  }
  for (const std::string& line : r.Page) {
    fuzz::Require(line.size() <= kRecordLineMax, "page line within 78 characters");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // First byte: which file; second: which record or word; the rest: the file.
  const int file = data[0] % 5;
  const uint8_t choice = data[1];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  CheckDecoded(bytes, kFiles[file].shape);

  fuzz::ResetProgramState();
  fuzz::WriteScratchFile(kFiles[file].name, bytes);
  {
    fuzz::FuzzConsole screen;
    if (file == 3) {
      screen.Type("    ");  // a key after each page
    } else if (file == 4) {
      screen.Type(choice & 1 ? "U" : "L");
      screen.Type(GlossaryKeys[choice % kGlossaryKeyCount]);
      screen.Type("\rn");
    }
    // A file without the record asked for brings the disk-trouble dialogue: give up.
    screen.Type("qqq");
    try {
      Show(screen, file, choice);
    } catch (const HeadlessBackend::ScriptEnded&) {
    }
  }
  fuzz::RemoveScratchFile(kFiles[file].name);
  return 0;
}
