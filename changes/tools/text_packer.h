// Packing the text sources into the program's record files and unpacking them again.
//
// Source tree: hexagrams/NN.txt (NN the King Wen number, 01 to 64), glossary.txt,
// instructions.txt. Record files: JUDGES.DAT, SEEK1.DAT, SEEK2.DAT (by hexagram index),
// GLOSS.DAT, INSTRUCT.DAT.
#pragma once

#include <filesystem>
#include <string>

#include "tools/text_sources.h"

namespace changes::tools {

// Reads and checks every source; writes the five record files into outDir only when all are
// sound (each through a temporary file renamed into place). Otherwise every fault of every
// source; a record file that cannot be written does not keep the others from being written.
CheckedStatus PackSources(const std::filesystem::path& sourceDir,
                          const std::filesystem::path& outDir);

// Checks one source file by its name (NN.txt, glossary.txt or instructions.txt).
CheckedStatus CheckSourceFile(const std::filesystem::path& file);

// Turns the five record files of dataDir back into a source tree in outDir, when all five can
// be read and are sound; every fault otherwise.
CheckedStatus DumpRecords(const std::filesystem::path& dataDir,
                          const std::filesystem::path& outDir);

// The source file name of King Wen number n: "07.txt".
std::string HexagramSourceName(int kingWen);

}  // namespace changes::tools
