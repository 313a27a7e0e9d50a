// Where horoscope finds its data files: the current directory, then $HOROSCOPE_DATA or else
// share/horoscope beside the program and the directory it was installed to.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace horoscope {

// The directory the program was configured to install its data files to.
const char* InstalledDataDirectory();

// Resolves a DOS name ("Dog.SGN", "SIGNS\\KEY.CHT") without regard to case. A folder is
// listed once for all look-ups while it stays unchanged.
std::optional<std::filesystem::path> FindDataFile(std::string_view dosName);

}  // namespace horoscope
