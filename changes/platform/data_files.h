// Finding the program's data files (JUDGES.DAT, GLOSS.DAT, ...): the current directory first,
// then $CHANGES_DATA when it is set, otherwise share/changes beside the executable's bin/ (a
// build tree or an installed prefix) and the compiled-in install directory. Names are matched
// without regard to case, as DOS matched them.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace changes {

// The environment variable that names the data directory instead.
inline constexpr char kDataVariable[] = "CHANGES_DATA";

// The first regular file of that DOS name, or nothing.
std::optional<std::filesystem::path> FindDataFile(std::string_view dosName);

// The data directory the program was configured to install to.
std::string_view InstalledDataDirectory();

}  // namespace changes
