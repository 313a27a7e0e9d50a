/*
 * Looks a data file up through the finder, building the directory list on each call.
 */
#include "platform/data_files.h"

namespace changes {

std::optional<std::filesystem::path> DataFiles::Find(std::string_view dosName) {
  return finder_.Find(dosName,
                      common::DataDirectories(kDataVariable, "changes", InstalledDataDirectory()));
}

}  // namespace changes
