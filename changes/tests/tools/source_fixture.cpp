/*
 * Generates sample hexagram, glossary and instruction sources as strings and writes them to disk
 * in the layout that PackSources reads. The text comes from loop counters and the glossary key
 * table, so repeated runs give the same tree. WriteSourceTree calls the three generators and hands
 * their results to WriteFile, which makes the folders it needs.
 */
#include "source_fixture.h"

#include <fstream>
#include <sstream>

#include "model/glossary_tables.h"

namespace changes::testing {

// The judgment is two text lines, an empty one, the image line and the wide line, five together.
// The page is a heading, six openers with a continuation after each, one more continuation and
// four empty lines: 1 + 12 + 1 + 4 = 18.
std::string HexagramSourceText(int n) {
  const std::string id = std::to_string(n);
  std::string s = "@judgment\n";
  s += "Judgment of hexagram " + id + ": the first line.\n";
  s += "Second line of " + id + ", with an umlaut: Chün-Tzu.\n";
  s += "\n";
  s += "The Image of " + id + ".\n";
  s += std::string(78 - id.size(), 'x') + id + "\n";  // a full 78-character line
  s += "@lines\n";
  s += "The Lines of " + id + ":\n";
  const char* places[] = {"at the beginning",    "in the second place", "in the third place",
                          "in the fourth place", "in the fifth place",  "at the top"};
  for (int line = 1; line <= 6; ++line) {
    s += std::to_string(line) + " Nine " + places[line - 1] + " of " + id + ":\n";
    s += " continued text of line " + std::to_string(line) + "\n";
  }
  s += " a last continuation of line 6\n";
  for (int i = 0; i < 4; ++i) s += "\n";  // trailing empty page lines
  return s;
}

std::string GlossarySourceText() {
  std::string s;
  int k = 0;
  for (std::string_view key : GlossaryKeys) {
    ++k;
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    s += "@" + std::string(key) + "\n";
    // k = 1 gives 2 lines, k = 6 gives 7 and k = 7 gives 1.
    const int lines = 1 + k % 7;  // 1 to 7 lines
    for (int i = 1; i <= lines; ++i) {
      s += "Definition of " + std::string(key) + ", line " + std::to_string(i) + ".\n";
    }
  }
  return s;
}

std::string InstructionsSourceText() {
  std::string s;
  for (int p = 1; p <= 4; ++p) {
    s += "@page\n";
    for (int i = 1; i <= 18; ++i) {
      s += i % 5 == 0
               ? "\n"
               : "Instruction page " + std::to_string(p) + ", line " + std::to_string(i) + ".\n";
    }
  }
  return s;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps line feeds as they are; a Windows text stream would add carriage returns,
  // which ToCp437 reports as faults.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteSourceTree(const std::filesystem::path& dir) {
  for (int n = 1; n <= 64; ++n) {
    std::string name = (n < 10 ? "0" : "") + std::to_string(n) + ".txt";
    WriteFile(dir / "hexagrams" / name, HexagramSourceText(n));
  }
  WriteFile(dir / "glossary.txt", GlossarySourceText());
  WriteFile(dir / "instructions.txt", InstructionsSourceText());
}

std::filesystem::path FreshDir(const testing_files::ScratchDir& scratch, const std::string& name) {
  const std::filesystem::path dir = scratch.path() / name;
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace changes::testing
