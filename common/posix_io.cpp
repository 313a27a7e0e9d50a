/*
 * Wraps raw POSIX calls in loops that carry on after partial or interrupted transfers, and turns a
 * lasting failure's errno into the error of a Status or Result; the functions share no state.
 */
#include "common/posix_io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace common {

namespace {

// The failure of a system call just made: errno, and subject and detail empty, which needs no
// allocation.
SystemError LastError() { return SystemError{errno, {}, {}}; }

}  // namespace

Status WriteAll(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, at, size);
    if (n > 0) {
      at += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Without this wait a full non-blocking descriptor would make the loop spin; an interrupted
      // poll just leads to another write.
      pollfd wait{fd, POLLOUT, 0};
      if (::poll(&wait, 1, -1) < 0 && errno != EINTR) return LastError();
    } else {
      // A write that returns 0 sets no errno, so EIO replaces whatever stale value is there.
      if (n == 0) errno = EIO;
      return LastError();
    }
  }
  return Ok();
}

Result<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure(errno, path);
  std::string all;
  char block[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      // Saved first, since close may overwrite errno.
      const int error = errno;
      ::close(fd);
      return Failure(error, path);
    }
    all.append(block, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return all;
}

Status OpenClosedStandardDescriptors() {
  // Ascending order matters, as open gives the lowest free number: with 0 and 2 closed, starting
  // at 2 would get 0.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free descriptor is the one just found closed.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd) {
      const int error = opened < 0 ? errno : EBADF;
      if (opened >= 0) ::close(opened);
      return Failure(error, "/dev/null");
    }
  }
  return Ok();
}

}  // namespace common
