/*
 * Looks up data files by handing this program's directories to the shared finder.
 */
#include "platform/data_files.h"

namespace changes {

// The directory list is requested afresh on each call; only finder_ persists.
std::optional<std::filesystem::path> DataFiles::Find(std::string_view dosName) {
  return finder_.Find(dosName,
                      common::DataDirectories(kDataVariable, "changes", InstalledDataDirectory()));
}

std::string_view InstalledDataDirectory() { return CHANGES_INSTALL_DATADIR; }

}  // namespace changes
