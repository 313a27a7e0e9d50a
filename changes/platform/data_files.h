// Finding the program's data files (JUDGES.DAT, GLOSS.DAT, ...): the current directory first,
// then $CHANGES_DATA when it is set, otherwise share/changes beside the executable's bin/ (a
// build tree or an installed prefix) and the compiled-in install directory. Names are matched
// without regard to case, as DOS matched them.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/data_path.h"

namespace changes {

// The environment variable that names the data directory instead.
inline constexpr char kDataVariable[] = "CHANGES_DATA";

// The data files of one run: a folder is listed again only when it has changed, so a file the
// user puts in place before answering the disk-trouble question is found. The run makes one
// and hands it down with its console (Console::Data).
class DataFiles {
 public:
  // The first regular file of that DOS name, or nothing.
  std::optional<std::filesystem::path> Find(std::string_view dosName);

 private:
  common::DataFileFinder finder_;
};

// The data directory the program was configured to install to.
std::string_view InstalledDataDirectory();

}  // namespace changes
