// The end of the program when its output file or device cannot be written.
#pragma once

#include <string>

#include "platform/stream.h"

namespace horoscope {

// Says on `screen` that `name` could not be written and why (the errno `error`), and returns
// the exit status for it.
int WriteFailed(Screen& screen, const std::string& name, int error);

}  // namespace horoscope
