/*
 * Reads a session file into memory up to a limit, and replaces one as a whole. Failures come back
 * as an errno value paired with the path, so callers can report both.
 */
#include "session/session_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/file_replacer.h"

namespace changes {

common::Result<std::string> ReadSessionFile(std::string_view name, std::size_t limit) {
  return ReadSessionFileAt(std::filesystem::path(name), limit);
}

common::Result<std::string> ReadSessionFileAt(const std::filesystem::path& path,
                                              std::size_t limit) {
  if (path.empty()) return common::Failure(ENOENT, path.string());
  // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before the file type
  // can be checked.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return common::Failure(errno, path.string());
  struct stat info;
  // From here a failure is kept in error rather than returned at once, so the descriptor is closed
  // first.
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  }
  std::string bytes(limit, '\0');
  std::size_t got = 0;
  // A read may deliver less than asked, so it repeats until the limit or end of file; an
  // interrupted read is tried again.
  while (error == 0 && got < limit) {
    const ssize_t n = ::read(fd, &bytes[got], limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (error != 0) return common::Failure(error, path.string());
  bytes.resize(got);
  return bytes;
}

common::Status ReplaceSessionFile(std::string_view name, std::string_view bytes,
                                  common::FileOps& ops) {
  const std::filesystem::path target(name);
  if (target.empty() || !target.has_filename()) return common::Failure(ENOENT, target.string());
  // An existing file is replaced only where it could have been written over.
  struct stat existing;
  // If stat fails, as for a new name, the check is skipped; otherwise the errno returned is the
  // one access set.
  if (::stat(target.c_str(), &existing) == 0 && ::access(target.c_str(), W_OK) != 0) {
    return common::Failure(errno, target.string());
  }
  return common::ReplaceFile(target, bytes, ops);
}

}  // namespace changes
