// Finding the program's data files: the current directory first, then the data directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace changes {

// Where data files are looked for after the current directory: $CHANGES_DATA when it is set,
// otherwise share/changes beside the executable's bin/ (a build tree or an installed prefix),
// then the compiled-in install directory.
std::vector<std::filesystem::path> DataDirectories();

// Resolves a DOS file name ("JUDGES.DAT") against the current directory and then
// the data directories, matching every path component without regard to case as DOS did.
// Returns the first existing regular file, or nothing.
std::optional<std::filesystem::path> FindDataFile(std::string_view dosName);

// Resolves a DOS name inside one directory only (exposed for tests).
std::optional<std::filesystem::path> FindInDirectory(const std::filesystem::path& dir,
                                                     std::string_view dosName);

}  // namespace changes
