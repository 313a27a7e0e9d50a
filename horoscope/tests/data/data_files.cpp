/*
 * Builds the DOS names of the data files, reads the built files either byte for byte or through
 * PRFILE, and splits, measures or converts text for the tests to compare.
 */
#include "data_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "text/text.h"
#include "common/cp437.h"
#include "common/data_path.h"
#include "platform/stream.h"

namespace datatest {

std::filesystem::path DataDir() {
  return std::filesystem::path(SUITE_BINARY_DIR) / "share" / "horoscope";
}

std::filesystem::path SourceDir() {
  return std::filesystem::path(TEST_SOURCE_DIR) / ".." / ".." / "data";
}

std::string SignName(int animal) { return std::string(kAnimals[animal]) + ".SGN"; }

std::string ChartName(char sex, int animal) {
  return std::string(1, sex) + std::string(kAnimals[animal]) + ".CHT";
}

// Gives 37 names: 12 signs, 24 charts with the men's first, then the key.
std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  for (int a = 0; a < 12; ++a) names.push_back(SignName(a));
  for (char sex : {'m', 'f'}) {
    for (int a = 0; a < 12; ++a) names.push_back(ChartName(sex, a));
  }
  names.emplace_back(kKeyName);
  return names;
}

std::string ReadAsProgram(std::string_view dosName) {
  setenv("HOROSCOPE_DATA", DataDir().c_str(), 1);
  horoscope::MemoryStream out, screen;
  horoscope::PRFILE(out, dosName, screen);
  unsetenv("HOROSCOPE_DATA");
  // Any text on the screen stream fails the test without stopping it, so the copied text is still
  // returned.
  EXPECT_EQ(screen.Text(), "") << dosName;
  return out.Text();
}

std::string ReadRaw(std::string_view dosName) {
  auto path = common::FindInDirectory(DataDir(), dosName);
  if (!path) {
    ADD_FAILURE() << dosName << " is not in " << DataDir();
    return "";
  }
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line feed adds no empty line: "a\n\nb\n" gives "a", "" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int ScreenRows(std::string_view text) {
  int row = 1, column = 0;
  for (char c : text) {
    if (c == '\n') {
      ++row;
      column = 0;
      continue;
    }
    // Wrapping waits for the next character: 80 characters and a line feed end on row 2, while 81
    // and a line feed end on row 3.
    if (column == 80) {
      ++row;
      column = 0;
    }
    ++column;
  }
  return row;
}

std::string Cp(std::string_view utf8) { return common::Utf8ToCp437(utf8); }

}  // namespace datatest
