// The readers of the text sources that the data files are packed from, fed arbitrary text (the
// first byte picks the kind: hexagram, glossary, instructions). What a reader accepts fits the
// records (line counts and widths), and writing it out as a source and reading that again
// gives the same lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "require.h"
#include "tools/text_sources.h"

using namespace changes;
using namespace changes::tools;

namespace {

void CheckLines(const RecordLines& lines, size_t count, size_t width) {
  fuzz::Require(lines.size() == count, "a record has its number of lines");
  for (const std::string& line : lines) fuzz::Require(line.size() <= width, "a line fits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  Diagnostics diag;
  switch (data[0] % 3) {
    case 0:
      if (const auto parsed = ParseHexagramSource(text, "01.txt", diag)) {
        fuzz::Require(diag.Empty(), "accepted without diagnostics");
        CheckLines(parsed->judgment, 5, 78);
        CheckLines(parsed->page, 18, 78);
        Diagnostics again;
        const auto reread = ParseHexagramSource(FormatHexagramSource(*parsed), "01.txt", again);
        fuzz::Require(
            reread && reread->judgment == parsed->judgment && reread->page == parsed->page,
            "a hexagram source survives writing and reading");
      }
      break;
    case 1:
      if (const auto parsed = ParseGlossarySource(text, "glossary.txt", diag)) {
        fuzz::Require(diag.Empty(), "accepted without diagnostics");
        fuzz::Require(parsed->size() == 91, "91 glossary records");
        for (const RecordLines& record : *parsed) CheckLines(record, 7, 70);
        Diagnostics again;
        const auto reread =
            ParseGlossarySource(FormatGlossarySource(*parsed), "glossary.txt", again);
        fuzz::Require(reread && *reread == *parsed,
                      "a glossary source survives writing and reading");
      }
      break;
    default:
      if (const auto parsed = ParseInstructionsSource(text, "instructions.txt", diag)) {
        fuzz::Require(diag.Empty(), "accepted without diagnostics");
        fuzz::Require(parsed->size() == 4, "four instruction pages");
        for (const RecordLines& page : *parsed) CheckLines(page, 18, 78);
        Diagnostics again;
        const auto reread =
            ParseInstructionsSource(FormatInstructionsSource(*parsed), "instructions.txt", again);
        fuzz::Require(reread && *reread == *parsed,
                      "an instructions source survives writing and reading");
      }
      break;
  }
  return 0;
}
