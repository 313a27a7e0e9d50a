// The system's print spooler: a print command started without a shell, the job on its
// standard input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace common {

// The print command: the words of the environment variable `envVariable`, split on blanks and
// tabs, or "lp" when it is unset or holds no word. Nothing the user types ever becomes part
// of it.
std::vector<std::string> PrintCommand(const char* envVariable);

// Runs `command` (looked up on PATH, no shell) with `job` as its standard input and with no
// signal blocked and the usual ones at their defaults, whatever the caller's terminal handling
// has set. What it writes to its standard output and error is kept for the error message.
// Fails, with the reason (printable ASCII: the command's first line of output, or why it could
// not be started or how it ended) as the error's detail, when it cannot be started or does not
// end with status 0.
Status SubmitPrintJob(const std::vector<std::string>& command, std::string_view job);

}  // namespace common
