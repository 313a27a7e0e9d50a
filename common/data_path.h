// Finding a program's data files: the current directory first, then its data directories,
// with names matched without regard to case as DOS matched them.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace common {

// Where a program's data files are looked for after the current directory: the directory the
// environment variable `envVariable` names, when it is set and not empty (it replaces the
// others); otherwise share/`shareFolder` beside the bin/ folder of the running program (a
// build tree and an installed prefix are laid out alike), then `installDirectory`.
std::vector<std::filesystem::path> DataDirectories(const char* envVariable,
                                                   std::string_view shareFolder,
                                                   std::string_view installDirectory);

// Resolves a DOS file name ("Rat.SGN", "SIGNS\\KEY.CHT") inside one directory, matching every
// path component without regard to case. Only a regular file counts.
std::optional<std::filesystem::path> FindInDirectory(const std::filesystem::path& dir,
                                                     std::string_view dosName);

// The first match of a DOS name in the current directory, then in each of `directories`.
std::optional<std::filesystem::path> FindDataFile(
    std::string_view dosName, const std::vector<std::filesystem::path>& directories);

}  // namespace common
