// Writing the answer of a command-line form (a reading, a journal listing) to a stream in
// full, and why it could not be: a full disk or device, a pipe nobody reads any more.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/result.h"

namespace changes {

// Writes `text` to `out` in full: the errno of the write that failed (the error names no
// file: the caller knows the stream).
common::Status WriteOut(std::FILE* out, std::string_view text);

// Flushes `out` after `written`, the outcome of the writes to it: ok when all of it got there;
// otherwise the errno of the flush, or that of the write when the flush itself worked.
common::Status Delivered(std::FILE* out, const common::Status& written);

// What the error output gets for an answer that could not be delivered:
// "changes: cannot write: No space left on device\n".
std::string CannotWriteText(const common::SystemError& error);

}  // namespace changes
