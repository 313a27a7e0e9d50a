#include "platform/data_files.h"

#include "common/data_path.h"

namespace changes {

std::optional<std::filesystem::path> FindDataFile(std::string_view dosName) {
  return common::FindDataFile(
      dosName, common::DataDirectories(kDataVariable, "changes", CHANGES_INSTALL_DATADIR));
}

}  // namespace changes
