// The properties the fuzz targets check: a failed one aborts, so libFuzzer keeps the input.
#pragma once

#include "common/testing/fuzz_support.h"

namespace changes::fuzz {

using testing_fuzz::Require;

}  // namespace changes::fuzz
