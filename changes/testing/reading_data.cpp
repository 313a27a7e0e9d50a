/*
 * Supplies made-up data files whose every line can be predicted, and an expected screen to compare
 * with a console. The Fixture functions are the single source of the text: DataDir encodes their
 * lines into records, and a test can call them again for the wording it expects. ExpectedScreen is
 * filled cell by cell through Put and then reports where a console differs.
 */
#include "testing/reading_data.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "common/testing/scratch_dir.h"
#include "model/record_format.h"
#include "screen/console.h"

namespace changes::testing {

namespace fs = std::filesystem;

std::string FixtureJudgmentLine(int b, int j) {
  return "Judgment line " + std::to_string(j) + " of index " + std::to_string(b) + ".";
}

std::string FixturePageLine(int b, int p) {
  // A two-line heading, then each of the six lines with one continuation, then empty lines.
  if (p == 1) return "Heading of index " + std::to_string(b);
  if (p == 2) return "second heading line";
  if (p >= 3 && p <= 14) {
    const int line = (p - 1) / 2;
    if (p % 2 == 1) return std::to_string(line) + " opens line " + std::to_string(line);
    return " continues line " + std::to_string(line);
  }
  return "";
}

std::string FixtureGlossaryLine(int record, int i) {
  return "Definition " + std::to_string(record) + " line " + std::to_string(i);
}

std::string FixtureInstructionLine(int page, int line) {
  // Page 1 fills this line with 78 letters B, so each page's full line is recognisable.
  if (line == 18) return std::string(78, static_cast<char>('A' + page));  // a full line
  if (line % 4 == 0) return "";
  return "Instruction page " + std::to_string(page) + " line " + std::to_string(line);
}

DataDir::DataDir(const std::string& name)
    : dir_(testing_files::MakeScratchDir("changes-data-" + name)) {
  // The files are complete before CHANGES_DATA points to them. The variable belongs to the whole
  // process, and the final 1 replaces a value already set.
  WriteAll();
  setenv("CHANGES_DATA", dir_.c_str(), 1);
}

DataDir::~DataDir() {
  unsetenv("CHANGES_DATA");
  // Taking the error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

void DataDir::Remove(const std::string& file) const { fs::remove(dir_ / file); }

// Replaces the whole file, so a test can swap one of the standard files for bytes of its own.
void DataDir::Write(const std::string& file, const std::string& bytes) const {
  std::ofstream out(dir_ / file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Records are appended in ascending order, so a record's place in its file follows from its
// number; the pages run on from SEEK1.DAT into SEEK2.DAT after index kSeek1Pages.
void DataDir::WriteAll() const {
  std::string judges, seek1, seek2, gloss, instruct;
  for (int b = 1; b <= 64; ++b) {
    std::vector<std::string> judgment, page;
    for (int j = 1; j <= 5; ++j) judgment.push_back(FixtureJudgmentLine(b, j));
    for (int p = 1; p <= 18; ++p) page.push_back(FixturePageLine(b, p));
    judges += EncodeRecord(judgment, kJudgmentRecord);
    (b <= kSeek1Pages ? seek1 : seek2) += EncodeRecord(page, kTextPage);
  }
  for (int n = 1; n <= 91; ++n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 7; ++i) lines.push_back(FixtureGlossaryLine(n, i));
    gloss += EncodeRecord(lines, kGlossaryRecord);
  }
  for (int page = 1; page <= 4; ++page) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 18; ++i) lines.push_back(FixtureInstructionLine(page, i));
    instruct += EncodeRecord(lines, kTextPage);
  }
  Write("JUDGES.DAT", judges);
  Write("SEEK1.DAT", seek1);
  Write("SEEK2.DAT", seek2);
  Write("GLOSS.DAT", gloss);
  Write("INSTRUCT.DAT", instruct);
}

ExpectedScreen::ExpectedScreen() { cells_.fill(Cell{' ', 0x07}); }

// Positions are 1-based: column 5 of row 2 is cell 84. Nothing is clipped, so text passing column
// 80 runs on into the next row, and the caller must stay within the screen.
void ExpectedScreen::Put(int column, int row, std::string_view cp437, std::uint8_t attr) {
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    cells_[(row - 1) * kScreenColumns + column - 1 + i] =
        Cell{static_cast<std::uint8_t>(cp437[i]), attr};
  }
}

void ExpectedScreen::Fill(int row, std::uint8_t attr) {
  Put(1, row, std::string(kScreenColumns, ' '), attr);
}

std::string ExpectedScreen::Differences(const Console& con) const {
  std::string out;
  int shown = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenColumns; ++col) {
      const Cell want = cells_[(row - 1) * kScreenColumns + col - 1];
      const Cell got = con.CellAt(col, row);
      // The counter moves only on a mismatch, so the first 20 differences are listed and later
      // ones are left out; an empty result means the screens agree.
      if (want == got || ++shown > 20) continue;
      char line[96];
      std::snprintf(line, sizeof line, "(%d,%d) want '%c'/%02X got '%c'/%02X\n", col, row, want.ch,
                    want.attr, got.ch, got.attr);
      out += line;
    }
  }
  return out;
}

std::string SolidGlyph() { return std::string(27, '\xDB'); }
// 12 blocks, 3 blanks and 12 blocks make 27 columns, the same width as the solid glyph.
std::string BrokenGlyph() { return std::string(12, '\xDB') + "   " + std::string(12, '\xDB'); }

}  // namespace changes::testing
