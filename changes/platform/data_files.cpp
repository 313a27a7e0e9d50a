#include "platform/data_files.h"

#include "common/data_path.h"

namespace changes {

std::optional<std::filesystem::path> FindDataFile(std::string_view dosName) {
  // One finder for the run: a folder is listed again only when it has changed, so a file the
  // user puts in place before answering the disk-trouble question is found.
  static common::DataFileFinder finder;
  return finder.Find(dosName,
                     common::DataDirectories(kDataVariable, "changes", InstalledDataDirectory()));
}

std::string_view InstalledDataDirectory() { return CHANGES_INSTALL_DATADIR; }

}  // namespace changes
