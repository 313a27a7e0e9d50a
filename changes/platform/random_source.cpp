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

// getrandom(2) as a read from the kernel's pool, blocking only until the pool is first seeded
// at boot; ENOSYS where the system has no such call.
long GetRandom(std::uint8_t* bytes, std::size_t size) {
#ifdef __linux__
  return static_cast<long>(::getrandom(bytes, size, 0));
#else
  (void)bytes;
  (void)size;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace

common::Status ReadFully(std::uint8_t* bytes, std::size_t size, const ReadFunction& read,
                         const std::string& subject) {
  std::size_t done = 0;
  while (done < size) {
    errno = 0;
    const long n = read(bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return common::Failure(errno != 0 ? errno : EIO, subject);
    }
    if (n == 0) return common::Failure(EIO, subject);
    done += static_cast<std::size_t>(n);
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
      [fd](std::uint8_t* bytes, std::size_t size) {
        return static_cast<long>(::read(fd, bytes, size));
      },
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
