#include "platform/data_files.h"

#include "common/data_path.h"

namespace horoscope {

const char* InstalledDataDirectory() { return HOROSCOPE_INSTALL_DATADIR; }

std::optional<std::filesystem::path> FindDataFile(std::string_view dosName) {
  // One finder for the run: a folder is listed again only when it has changed.
  static common::DataFileFinder finder;
  return finder.Find(
      dosName, common::DataDirectories("HOROSCOPE_DATA", "horoscope", HOROSCOPE_INSTALL_DATADIR));
}

}  // namespace horoscope
