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

}  // namespace common
