// Test data for the reading screens: record files made from synthetic texts that name their
// hexagram, and an expected screen to compare every cell with.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/console_backend.h"
#include "screen/console.h"

namespace changes::testing {

// Judgment line j (1 to 5) and page line p (1 to 18) of the fixture texts of index b.
std::string FixtureJudgmentLine(int b, int j);
std::string FixturePageLine(int b, int p);

// The data directory of the fixture texts: JUDGES.DAT, SEEK1.DAT, SEEK2.DAT, GLOSS.DAT and
// INSTRUCT.DAT in a scratch folder of its own (`name` begins its name), found through
// CHANGES_DATA while the fixture lives and removed with it.
class DataDir {
 public:
  explicit DataDir(const std::string& name);
  ~DataDir();
  const std::filesystem::path& Path() const { return dir_; }
  void Remove(const std::string& file) const;
  void WriteAll() const;  // (re)writes every file
  void Write(const std::string& file, const std::string& bytes) const;

 private:
  std::filesystem::path dir_;
};

std::string FixtureGlossaryLine(int record, int i);  // record 1 to 91, line 1 to 7
std::string FixtureInstructionLine(int page, int line);

// 80 x 25 cells as a test expects them; starts blank in attribute 0x07.
class ExpectedScreen {
 public:
  ExpectedScreen();
  void Put(int column, int row, std::string_view cp437, std::uint8_t attr);
  void Fill(int row, std::uint8_t attr);  // a whole row of blanks
  // Every cell differing from the console, as "(col,row) want 'c'/attr got 'c'/attr" lines.
  std::string Differences(const Console& con) const;

 private:
  std::array<Cell, kScreenColumns * kScreenRows> cells_{};
};

// The solid and the broken line glyph.
std::string SolidGlyph();
std::string BrokenGlyph();

}  // namespace changes::testing
