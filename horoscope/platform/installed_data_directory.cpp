// The data folder of the prefix the program is built for, in a file of its own: the package's
// program is linked with this file compiled for the package's prefix (suite_program).
#include "platform/data_files.h"

namespace horoscope {

const char* InstalledDataDirectory() { return HOROSCOPE_INSTALL_DATADIR; }

}  // namespace horoscope
