// Builds the horoscope's data texts from their UTF-8 sources:
//   make_texts <source folder> <output folder>
// writes the twelve sign files (<Animal>.SGN), the 24 compatibility charts (m<Animal>.CHT,
// f<Animal>.CHT) and the key to their marks (SIGNS/KEY.CHT), all as DOS text in code page 437.
// Every problem in the sources is reported (no file is written after the first is found) and
// fails the build.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "common/posix_io.h"
#include "common/source_faults.h"
#include "tools/chart_table.h"
#include "tools/dos_text.h"
#include "tools/text_faults.h"

namespace fs = std::filesystem;
using namespace horoscope::texts;

namespace {

// Sign texts are laid out by hand; the program copies them as they stand.
constexpr std::size_t kSignWidth = 76;

// The lines of a sign text in CP437, or every fault found in it.
common::Checked<std::vector<std::string>> SignText(const fs::path& source) {
  const std::string name = source.filename().string();
  const common::Result<std::string> utf8 = common::ReadWholeFile(source.string());
  if (!utf8) return common::Faults{{name, 0, "cannot be read"}};
  common::Findings found;
  std::vector<std::string> lines;
  int number = 0;
  for (const std::string& line : SplitLines(*utf8)) {
    ++number;
    const common::Result<std::string, common::Cp437Fault> cp437 = common::Utf8ToCp437Strict(line);
    if (!cp437) {
      found.Add(name, number, "a character outside code page 437");
      continue;
    }
    if (cp437->size() > kSignWidth) {
      found.Add(
          name, number,
          std::to_string(cp437->size()) + " columns, more than " + std::to_string(kSignWidth));
    }
    for (unsigned char c : *cp437) {
      if (c < 0x20 || c == 0x7F) found.Add(name, number, "a control character (tab?)");
    }
    if (!cp437->empty() && cp437->back() == ' ') found.Add(name, number, "trailing blank");
    lines.push_back(*cp437);
  }
  if (lines.empty()) found.Add(name, 0, "empty");
  return found.Outcome(std::move(lines));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source folder> <output folder>\n", argv[0]);
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path out = argv[2];
  // Every fault of every source is named; nothing more is written once one is found.
  common::Findings found;
  bool written = true;
  auto write = [&](const fs::path& file, const std::vector<std::string>& lines) {
    if (found.None()) written &= WriteDosText(file, lines).ok();
  };

  for (std::string_view animal : kAnimals) {
    const common::Checked<std::vector<std::string>> lines =
        SignText(source / "signs" / (std::string(animal) + ".txt"));
    if (found.Sound(lines)) write(out / (std::string(animal) + ".SGN"), *lines);
  }

  const common::Result<std::string> table_text = common::ReadWholeFile((source / "charts.txt").string());
  const common::Checked<ChartTable> table =
      table_text ? ParseChartTable(*table_text)
                 : common::Faults{{"charts.txt", 0, "cannot be read"}};
  if (found.Sound(table)) {
    for (char sex : kSexes) {
      for (int animal = 0; animal < 12; ++animal) {
        const common::Checked<std::vector<std::string>> chart = RenderChart(*table, sex, animal);
        const std::string name = std::string(1, sex) + std::string(kAnimals[animal]) + ".CHT";
        if (found.Sound(chart)) write(out / name, *chart);
      }
    }
    const common::Checked<std::vector<std::string>> key = RenderKey(*table);
    if (found.Sound(key)) write(out / "SIGNS" / "KEY.CHT", *key);
  }

  const common::CheckedStatus outcome = found.Outcome();
  if (!outcome) {
    for (const common::Fault& fault : outcome.error()) {
      std::fprintf(stderr, "make_texts: %s\n", FaultWording(fault).c_str());
    }
  }
  if (!written) std::fprintf(stderr, "make_texts: cannot write into %s\n", out.c_str());
  return outcome && written ? 0 : 1;
}
