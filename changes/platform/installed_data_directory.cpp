// The data folder of the prefix the program is built for, in a file of its own: the package's
// program is linked with this file compiled for the package's prefix (suite_program).
#include "platform/data_files.h"

namespace changes {

std::string_view InstalledDataDirectory() { return CHANGES_INSTALL_DATADIR; }

}  // namespace changes
