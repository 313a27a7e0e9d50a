#include "session/session_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/file_replacer.h"

namespace changes {
namespace {

// The real calls, with `whileTemporary` called before the new file takes the target's name.
class FileOpsWithHook : public common::PosixFileOps {
 public:
  explicit FileOpsWithHook(const std::function<void()>& hook) : hook_(hook) {}
  int Rename(const std::string& from, const std::string& to) override {
    if (hook_) hook_();
    return PosixFileOps::Rename(from, to);
  }

 private:
  const std::function<void()>& hook_;
};

}  // namespace

std::string SessionFilePath(std::string_view name) { return std::string(name); }

std::optional<std::string> ReadSessionFile(std::string_view name, std::size_t limit) {
  return ReadSessionFileAt(SessionFilePath(name), limit);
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

common::Status ReplaceSessionFile(std::string_view name, std::string_view bytes,
                                  common::FileOps& ops) {
  const std::filesystem::path target = SessionFilePath(name);
  if (target.empty() || !target.has_filename()) return common::Failure(ENOENT, target.string());
  // An existing file is replaced only where it could have been written over.
  struct stat existing;
  if (::stat(target.c_str(), &existing) == 0 && ::access(target.c_str(), W_OK) != 0) {
    return common::Failure(errno, target.string());
  }
  return common::ReplaceFile(target, bytes, ops);
}

bool ReplaceSessionFile(std::string_view cp437Name, std::string_view bytes,
                        const std::function<void()>& whileTemporary) {
  FileOpsWithHook ops(whileTemporary);
  const common::Status replaced = ReplaceSessionFile(cp437Name, bytes, ops);
  if (!replaced.ok()) errno = replaced.error().code;
  return replaced.ok();
}

}  // namespace changes
