#include "session/session_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "common/cp437.h"
#include "common/posix_io.h"

namespace changes {
namespace {

// The data is on the disk; a file system that cannot be synchronised counts as flushed.
bool Flushed(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP; }

// Holds back the signals that end the program while it lives; those that came meanwhile take
// effect when it ends.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~TerminatingSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A new, empty file in `dir` that nothing else uses; -1 when none can be created.
int CreateTemporary(const std::filesystem::path& dir, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string leaf =
        ".changes-save-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    name = (dir / leaf).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string SessionFilePath(std::string_view cp437Name) { return common::Cp437ToUtf8(cp437Name); }

std::optional<std::string> ReadSessionFile(std::string_view cp437Name, std::size_t limit) {
  return ReadSessionFileAt(SessionFilePath(cp437Name), limit);
}

std::optional<std::string> ReadSessionFileAt(const std::filesystem::path& path, std::size_t limit) {
  if (path.empty()) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes(limit, '\0');
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, &bytes[got], limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

bool ReplaceSessionFile(std::string_view cp437Name, std::string_view bytes,
                        const std::function<void()>& whileTemporary) {
  const std::filesystem::path target = SessionFilePath(cp437Name);
  if (target.empty() || !target.has_filename()) {
    errno = target.empty() ? ENOENT : EISDIR;
    return false;
  }
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  // An existing file is replaced only where it could have been written over, and the new one
  // keeps its permissions.
  struct stat existing;
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  if (exists && ::access(target.c_str(), W_OK) != 0) return false;
  const TerminatingSignalsHeld held;  // from the temporary file's creation to its rename
  std::string temporary;
  const int fd = CreateTemporary(dir, temporary);
  if (fd < 0) return false;
  bool ok = !exists || ::fchmod(fd, existing.st_mode & 0777) == 0;
  ok = ok && common::WriteAll(fd, bytes) && Flushed(fd);
  ok = ::close(fd) == 0 && ok;
  if (whileTemporary) whileTemporary();
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace changes
