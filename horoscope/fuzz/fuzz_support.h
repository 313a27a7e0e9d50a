// What the fuzz targets of horoscope share: a scratch directory and the data directory of the
// build.
#pragma once

#include <filesystem>
#include <string_view>

#include "common/testing/fuzz_support.h"

namespace horoscope::fuzz {

// Once per process: the data directory of the build unless $HOROSCOPE_DATA names one, and a
// fresh scratch directory made the current directory (page files and copied files go there).
void SetUpProcess();

// Writes bytes to a file in the scratch directory and returns its path.
std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes);

// Aborts with a message when a property that must hold does not.
using testing_fuzz::Require;

}  // namespace horoscope::fuzz
