// What the flows say about their destination: that it cannot be opened or cannot be written.
// Its name is kept as it was typed (UTF-8) and shown in the screen's code page.
#pragma once

#include <memory>
#include <string>

#include "common/result.h"
#include "platform/stream.h"

namespace horoscope {

// Opens the destination `name` (a file written in `encoding`); when it cannot be opened, says so
// on `screen` with the reason and gives nothing.
std::unique_ptr<OutputStream> OpenOutput(const std::string& name, Screen& screen,
                                         Encoding encoding = Encoding::kCp437);

// Whether the screen can no longer be written (after flushing what it holds): the flows then
// end with kExitCannotWrite before they write a destination or send a print job.
bool ScreenLost(Screen& screen);

// Says on `screen` that `name` cannot be operated, and returns the exit status for it.
int CannotOperate(Screen& screen, const std::string& name);

// Says on `screen` that the file or device of `error` (its subject, as typed) could not be
// written and why, and returns the exit status for it.
int WriteFailed(Screen& screen, const common::SystemError& error);

}  // namespace horoscope
