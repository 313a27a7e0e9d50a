/*
 * Two descriptor helpers on bare system calls: one loops until a whole buffer is written, the
 * other fills gaps among descriptors 0 to 2.
 */
#include "common/posix_io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace common {

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, at, size);
    if (n > 0) {
      at += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // No time limit here; an interrupted poll simply leads back to write, which decides anew.
      pollfd wait{fd, POLLOUT, 0};
      if (::poll(&wait, 1, -1) < 0 && errno != EINTR) return false;
    } else {
      // A write returning 0 sets no errno, so EIO replaces a stale value.
      if (n == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

bool OpenClosedStandardDescriptors() {
  // Upward order matters: with 0 and 1 already open, a closed 2 is the lowest free descriptor.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free descriptor is the one just found closed.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd) {
      if (opened >= 0) ::close(opened);
      return false;
    }
  }
  return true;
}

}  // namespace common
