// Builds complete, valid text source trees for the packer tests.
#pragma once

#include <filesystem>
#include <string>

#include "common/testing/scratch_dir.h"

namespace changes::testing {

// The source of King Wen number n: five judgment lines and a page with a heading and the
// openers of lines 1 to 6, each text naming n so that records can be told apart.
std::string HexagramSourceText(int kingWen);
std::string GlossarySourceText();
std::string InstructionsSourceText();

// Writes a complete source tree (hexagrams/NN.txt, glossary.txt, instructions.txt) into dir.
void WriteSourceTree(const std::filesystem::path& dir);

void WriteFile(const std::filesystem::path& file, const std::string& text);
std::string ReadFile(const std::filesystem::path& file);

// A fresh empty directory `name` in the test's scratch directory.
std::filesystem::path FreshDir(const testing_files::ScratchDir& scratch, const std::string& name);

}  // namespace changes::testing
