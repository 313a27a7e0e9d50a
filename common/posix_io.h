// Writing to a file descriptor in full, and reading a whole file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/result.h"

namespace common {

// Writes every byte, going on after an interrupted call or a partial write, and waiting on a
// descriptor in non-blocking mode until it can take more. A failure holds the system's errno
// and no subject (the caller knows what it wrote to). Uses only async-signal-safe calls and
// allocates nothing, so a signal handler may use it.
Status WriteAll(int fd, const void* data, std::size_t size);
inline Status WriteAll(int fd, std::string_view bytes) {
  return WriteAll(fd, bytes.data(), bytes.size());
}

// The whole of the file at `path`, or why it cannot be read (the failure names `path`).
Result<std::string> ReadWholeFile(const std::string& path);

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed, so that no
// file the program opens later takes the place of its input, screen or error output. Called
// first thing in main; a failure names /dev/null.
Status OpenClosedStandardDescriptors();

}  // namespace common
