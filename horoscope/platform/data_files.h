// Where horoscope finds its data files: the current directory, then $HOROSCOPE_DATA or else
// share/horoscope beside the program and the directory it was installed to.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/data_path.h"

namespace horoscope {

// The directory the program was configured to install its data files to.
const char* InstalledDataDirectory();

// The data files of one run. Resolves a DOS name ("Dog.SGN", "SIGNS\\KEY.CHT") without regard
// to case; a folder is listed once for all look-ups while it stays unchanged. The wiring makes
// one for the run and hands it to the screen (OutputStream::UseDataFiles), with which every
// section that reads a data file is called.
class DataFiles {
 public:
  std::optional<std::filesystem::path> Find(std::string_view dosName);

 private:
  common::DataFileFinder finder_;
};

}  // namespace horoscope
