/*
 * Resolves a data file's name by handing the finder the directory list built for that call.
 */
#include "platform/data_files.h"

namespace horoscope {

std::optional<std::filesystem::path> DataFiles::Find(std::string_view dosName) {
  return finder_.Find(
      dosName, common::DataDirectories("HOROSCOPE_DATA", "horoscope", InstalledDataDirectory()));
}

}  // namespace horoscope
