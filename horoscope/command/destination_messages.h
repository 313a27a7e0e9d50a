// What the flows say about their destination: that it cannot be opened or cannot be written.
// Its name is kept as it was typed (UTF-8) and shown in the screen's code page.
#pragma once

#include <memory>
#include <string>

#include "platform/stream.h"

namespace horoscope {

// Opens the destination `name` (a file written in `encoding`); when it cannot be opened, says so
// on `screen` (and why, when the name is longer than its room) and gives nothing.
std::unique_ptr<OutputStream> OpenOutput(const std::string& name, Screen& screen,
                                         Encoding encoding = Encoding::kCp437);

// Says on `screen` that `name` cannot be operated, and returns the exit status for it.
int CannotOperate(Screen& screen, const std::string& name);

// Says on `screen` that `name` could not be written and why (the errno `error`), and returns
// the exit status for it.
int WriteFailed(Screen& screen, const std::string& name, int error);

}  // namespace horoscope
