// Builds the horoscope's data texts from their UTF-8 sources:
//   make_texts <source folder> <output folder>
// writes the twelve sign files (<Animal>.SGN), the 24 compatibility charts (m<Animal>.CHT,
// f<Animal>.CHT) and the key to their marks (SIGNS/KEY.CHT), all as DOS text in code page 437.
// Any problem in a source is reported and fails the build.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/chart_table.h"
#include "tools/dos_text.h"

namespace fs = std::filesystem;
using namespace horoscope::texts;

namespace {

// Sign texts are laid out by hand; the program copies them as they stand.
constexpr std::size_t kSignWidth = 76;

std::vector<std::string> SignText(const fs::path& source, std::vector<std::string>& errors) {
  const std::string name = source.filename().string();
  std::optional<std::string> utf8 = ReadFile(source);
  if (!utf8) {
    errors.push_back(name + ": cannot be read");
    return {};
  }
  std::vector<std::string> lines;
  int number = 0;
  for (const std::string& line : SplitLines(*utf8)) {
    ++number;
    const std::string where = name + " line " + std::to_string(number) + ": ";
    std::optional<std::string> cp437 = ToCp437Strict(line);
    if (!cp437) {
      errors.push_back(where + "a character outside code page 437");
      continue;
    }
    if (cp437->size() > kSignWidth) {
      errors.push_back(where + std::to_string(cp437->size()) + " columns, more than " +
                       std::to_string(kSignWidth));
    }
    for (unsigned char c : *cp437) {
      if (c < 0x20 || c == 0x7F) errors.push_back(where + "a control character (tab?)");
    }
    if (!cp437->empty() && cp437->back() == ' ') errors.push_back(where + "trailing blank");
    lines.push_back(*cp437);
  }
  if (lines.empty()) errors.push_back(name + ": empty");
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source folder> <output folder>\n", argv[0]);
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path out = argv[2];
  std::vector<std::string> errors;
  bool written = true;

  for (std::string_view animal : kAnimals) {
    std::vector<std::string> lines =
        SignText(source / "signs" / (std::string(animal) + ".txt"), errors);
    if (errors.empty()) written &= WriteDosText(out / (std::string(animal) + ".SGN"), lines);
  }

  std::optional<std::string> table_text = ReadFile(source / "charts.txt");
  if (!table_text) errors.push_back("charts.txt: cannot be read");
  std::optional<ChartTable> table;
  if (table_text) table = ParseChartTable(*table_text, errors);
  if (table) {
    for (char sex : kSexes) {
      for (int animal = 0; animal < 12; ++animal) {
        std::vector<std::string> chart = RenderChart(*table, sex, animal, errors);
        std::string name = std::string(1, sex) + std::string(kAnimals[animal]) + ".CHT";
        if (errors.empty()) written &= WriteDosText(out / name, chart);
      }
    }
    std::vector<std::string> key = RenderKey(*table, errors);
    if (errors.empty()) written &= WriteDosText(out / "SIGNS" / "KEY.CHT", key);
  }

  for (const std::string& error : errors) std::fprintf(stderr, "make_texts: %s\n", error.c_str());
  if (!written) std::fprintf(stderr, "make_texts: cannot write into %s\n", out.c_str());
  return errors.empty() && written ? 0 : 1;
}
