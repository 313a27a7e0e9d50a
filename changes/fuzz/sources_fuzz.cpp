// The readers of the text sources that the data files are packed from, fed arbitrary text (the
// first byte picks the kind: hexagram, glossary, instructions). What a reader accepts fits the
// records (line counts and widths), and writing it out as a source and reading that again
// gives the same lines; what it refuses, it refuses with faults that each name the file and a
// line of it.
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

// A refusal names at least one fault, each of the file read and of a line it has (line 1 for
// an empty file).
template <class T>
void CheckRefusal(const Checked<T>& parsed, std::string_view text, std::string_view file) {
  if (parsed) return;
  fuzz::Require(!parsed.error().empty(), "a refusal names its faults");
  int lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  for (const Fault& fault : parsed.error()) {
    fuzz::Require(fault.file == file, "a fault names the file");
    fuzz::Require(fault.line >= 1 && fault.line <= (lines > 0 ? lines : 1),
                  "a fault names a line of the file");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      if (const auto parsed = ParseHexagramSource(text, "01.txt"); !parsed) {
        CheckRefusal(parsed, text, "01.txt");
      } else {
        CheckLines(parsed->judgment, 5, 78);
        CheckLines(parsed->page, 18, 78);
        const auto reread = ParseHexagramSource(FormatHexagramSource(*parsed), "01.txt");
        fuzz::Require(
            reread && reread->judgment == parsed->judgment && reread->page == parsed->page,
            "a hexagram source survives writing and reading");
      }
      break;
    case 1:
      if (const auto parsed = ParseGlossarySource(text, "glossary.txt"); !parsed) {
        CheckRefusal(parsed, text, "glossary.txt");
      } else {
        fuzz::Require(parsed->size() == 91, "91 glossary records");
        for (const RecordLines& record : *parsed) CheckLines(record, 7, 70);
        const auto reread = ParseGlossarySource(FormatGlossarySource(*parsed), "glossary.txt");
        fuzz::Require(reread && *reread == *parsed,
                      "a glossary source survives writing and reading");
      }
      break;
    default:
      if (const auto parsed = ParseInstructionsSource(text, "instructions.txt"); !parsed) {
        CheckRefusal(parsed, text, "instructions.txt");
      } else {
        fuzz::Require(parsed->size() == 4, "four instruction pages");
        for (const RecordLines& page : *parsed) CheckLines(page, 18, 78);
        const auto reread =
            ParseInstructionsSource(FormatInstructionsSource(*parsed), "instructions.txt");
        fuzz::Require(reread && *reread == *parsed,
                      "an instructions source survives writing and reading");
      }
      break;
  }
  return 0;
}
