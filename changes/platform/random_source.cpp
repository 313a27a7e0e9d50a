#include "platform/random_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#ifdef __linux__
#include <sys/random.h>
#endif

namespace changes {
namespace {

// The answer of a read(2)-like system call that has just returned `n`.
common::Result<std::size_t> ReadAnswer(ssize_t n) {
  if (n < 0) return common::Failure(errno, {});
  return static_cast<std::size_t>(n);
}

// getrandom(2) as a read from the kernel's pool, blocking only until the pool is first seeded
// at boot; ENOSYS where the system has no such call.
common::Result<std::size_t> GetRandom(std::uint8_t* bytes, std::size_t size) {
#ifdef __linux__
  return ReadAnswer(::getrandom(bytes, size, 0));
#else
  (void)bytes;
  (void)size;
  return common::Failure(ENOSYS, {});
#endif
}

}  // namespace

common::Status ReadFully(std::uint8_t* bytes, std::size_t size, const ReadFunction& read,
                         const std::string& subject) {
  std::size_t done = 0;
  while (done < size) {
    const common::Result<std::size_t> n = read(bytes + done, size - done);
    if (!n) {
      if (n.error().code == EINTR) continue;
      // A failure without an errno is no reason to give: it counts as a failed read.
      return common::Failure(n.error().code != 0 ? n.error().code : EIO, subject);
    }
    if (*n == 0) return common::Failure(EIO, subject);
    done += *n;
  }
  return common::Ok();
}

SystemRandomSource::SystemRandomSource() : SystemRandomSource(GetRandom, "/dev/urandom") {}

SystemRandomSource::SystemRandomSource(ReadFunction getrandom, std::string device)
    : getrandom_(std::move(getrandom)), device_(std::move(device)) {}

SystemRandomSource::~SystemRandomSource() {
  if (urandom_ >= 0) ::close(urandom_);
}

common::Status SystemRandomSource::Open() {
  if (next_ < block_.size()) return common::Ok();
  return Refill();
}

common::Result<std::uint8_t> SystemRandomSource::NextByte() {
  if (next_ == block_.size()) {
    if (common::Status refilled = Refill(); !refilled) return refilled.error();
  }
  return block_[next_++];
}

common::Status SystemRandomSource::Refill() {
  if (urandom_ < 0) {
    const common::Status read = ReadFully(block_.data(), block_.size(), getrandom_, "getrandom");
    if (read) {
      next_ = 0;
      return common::Ok();
    }
    // Only a call that does not exist here (an old kernel) or that a sandbox refuses sends us
    // to the device; any other failure of getrandom is reported as it is.
    if (read.error().code != ENOSYS && read.error().code != EPERM) return read;
    // The device, opened once and kept; not passed on to the print command.
    urandom_ = ::open(device_.c_str(), O_RDONLY | O_CLOEXEC);
    if (urandom_ < 0) return common::Failure(errno, device_);
  }
  const int fd = urandom_;
  const common::Status read = ReadFully(
      block_.data(), block_.size(),
      [fd](std::uint8_t* bytes, std::size_t size) { return ReadAnswer(::read(fd, bytes, size)); },
      device_);
  if (!read) {
    ::close(urandom_);
    urandom_ = -1;
    return read;
  }
  next_ = 0;
  return common::Ok();
}

}  // namespace changes
