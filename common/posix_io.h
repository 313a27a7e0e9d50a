// Writing to a file descriptor in full.
#pragma once

#include <cstddef>
#include <string_view>

namespace common {

// Writes every byte, going on after an interrupted call or a partial write, and waiting on a
// descriptor in non-blocking mode until it can take more. False on any other failure (errno
// tells it). Uses only async-signal-safe calls, so a signal handler may use it.
bool WriteAll(int fd, const void* data, std::size_t size);
inline bool WriteAll(int fd, std::string_view bytes) {
  return WriteAll(fd, bytes.data(), bytes.size());
}

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed, so that no
// file the program opens later takes the place of its input, screen or error output. Called
// first thing in main. False when one of them could not be opened.
bool OpenClosedStandardDescriptors();

}  // namespace common
