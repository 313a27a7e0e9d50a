/*
 * Looks names up through one kept finder, but works out the list of directories on every call.
 */
#include "platform/data_files.h"

namespace horoscope {

const char* InstalledDataDirectory() { return HOROSCOPE_INSTALL_DATADIR; }

std::optional<std::filesystem::path> DataFiles::Find(std::string_view dosName) {
  return finder_.Find(
      dosName, common::DataDirectories("HOROSCOPE_DATA", "horoscope", HOROSCOPE_INSTALL_DATADIR));
}

}  // namespace horoscope
