#include "common/file_replacer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "common/posix_io.h"

namespace common {
namespace fs = std::filesystem;

namespace {

int ErrnoOf(int result) { return result == 0 ? 0 : errno; }

// How a file of the set is called in a message: its name, with the directory when that is
// not the current one.
std::string Subject(const fs::path& dir, const std::string& name) {
  return dir.empty() || dir == "." ? name : (dir / name).string();
}

std::string InDir(const fs::path& dir, const std::string& name) {
  return ((dir.empty() ? fs::path(".") : dir) / name).string();
}

// A name beside `name` that no other process uses: the process id and a counter tell.
std::string HiddenName(const fs::path& dir, const std::string& name, const char* kind, int n) {
  return InDir(dir, "." + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(n) +
                        kind);
}

// A member's new content under a temporary name, complete and synced.
struct Staged {
  std::string target;     // the member's path
  std::string subject;    // its name in a message
  std::string temporary;  // where the new content is; empty once renamed or removed
  std::string kept;       // a link to the earlier member; empty when there was none
  bool existed = false;
  bool placed = false;    // the new content has the member's name
};

// Creates the temporary file of `staged` and writes `bytes` into it; 0 or the errno.
int Stage(Staged& staged, const fs::path& dir, const std::string& name, std::string_view bytes,
          FileOps& ops) {
  struct stat old {};
  const int unseen = ops.Stat(staged.target, old);
  if (unseen != 0 && unseen != ENOENT) return unseen;
  staged.existed = unseen == 0;
  if (staged.existed && !S_ISREG(old.st_mode)) return S_ISDIR(old.st_mode) ? EISDIR : EEXIST;
  int fd = -1;
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    staged.temporary = HiddenName(dir, name, ".new", attempt);
    error = ops.CreateNew(staged.temporary, fd);
  }
  if (error != 0) {
    staged.temporary.clear();
    return error;
  }
  if (staged.existed) error = ops.Chmod(fd, old.st_mode & 07777);
  if (error == 0) error = ops.Write(fd, bytes);
  if (error == 0) error = ops.Sync(fd);
  const int closed = ops.Close(fd);
  return error != 0 ? error : closed;
}

// Removes what a failed replace created; the earlier members are back in place by then.
void Discard(std::vector<Staged>& staged, FileOps& ops) {
  for (Staged& s : staged) {
    if (!s.temporary.empty()) ops.Unlink(s.temporary);
    if (!s.kept.empty()) ops.Unlink(s.kept);
    s.temporary.clear();
    s.kept.clear();
  }
}

// Keeps the earlier content of `staged` under a hidden name, a link; 0 or the errno.
int Keep(Staged& staged, const fs::path& dir, FileOps& ops) {
  const std::string name = fs::path(staged.target).filename().string();
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    staged.kept = HiddenName(dir, name, ".old", attempt);
    error = ops.Link(staged.target, staged.kept);
  }
  if (error != 0) staged.kept.clear();
  return error;
}

// A file system that has no hard links (FAT) refuses a link so.
bool NoHardLinks(int error) { return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP; }

// Puts the earlier members back over the new ones already placed.
void PutBack(std::vector<Staged>& staged, FileOps& ops) {
  for (Staged& s : staged) {
    if (!s.placed) continue;
    if (s.existed) {
      // Should even that fail, the earlier content stays under its hidden name, not lost.
      if (!s.kept.empty()) ops.Rename(s.kept, s.target);
      s.kept.clear();
    } else {
      ops.Unlink(s.target);
    }
    s.placed = false;
  }
}

// The id of the process that made `entry`, when it is a hidden name of this replacer for
// `name` (".NAME-PID-N.new" or ".NAME-PID-N.old"); 0 when it is not.
pid_t MadeBy(std::string_view entry, std::string_view name) {
  if (entry.size() <= name.size() + 2 || entry[0] != '.' || entry.substr(1, name.size()) != name ||
      entry[name.size() + 1] != '-') {
    return 0;
  }
  std::string_view rest = entry.substr(name.size() + 2);  // PID-N.new
  if (!rest.ends_with(".new") && !rest.ends_with(".old")) return 0;
  rest.remove_suffix(4);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return 0;
  const std::string_view pid = rest.substr(0, dash), attempt = rest.substr(dash + 1);
  auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(pid) || !digits(attempt) || pid[0] == '0') return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Removes the hidden names of `names` in `dir` left by processes that no longer run (a
// process ended by SIGKILL cannot remove its own). A name whose process still runs, or that
// may belong to one (a process of another user), stays. A listing or removal that fails is
// left for the next replace: it never fails this one.
void RemoveLeftBehind(const fs::path& dir, const std::vector<std::string>& names, FileOps& ops) {
  std::vector<std::string> entries;
  if (ops.ListFiles(dir.empty() ? "." : dir.string(), entries) != 0) return;
  for (const std::string& entry : entries) {
    for (const std::string& name : names) {
      const pid_t pid = MadeBy(entry, name);
      if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
        ops.Unlink(InDir(dir, entry));
        break;
      }
    }
  }
}

}  // namespace

int PosixFileOps::CreateNew(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return fd >= 0 ? 0 : errno;
}

int PosixFileOps::OpenLocked(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return errno;
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd);
    fd = -1;
    return error;
  }
  return 0;
}

int PosixFileOps::Write(int fd, std::string_view bytes) {
  const Status written = WriteAll(fd, bytes);
  return written ? 0 : written.error().code;
}

int PosixFileOps::Chmod(int fd, mode_t mode) { return ErrnoOf(::fchmod(fd, mode)); }

int PosixFileOps::Sync(int fd) {
  if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP) return 0;
  return errno;
}

int PosixFileOps::Close(int fd) { return ErrnoOf(::close(fd)); }

int PosixFileOps::Stat(const std::string& path, struct stat& info) {
  return ErrnoOf(::stat(path.c_str(), &info));
}

int PosixFileOps::Link(const std::string& from, const std::string& to) {
  return ErrnoOf(::link(from.c_str(), to.c_str()));
}

int PosixFileOps::Rename(const std::string& from, const std::string& to) {
  return ErrnoOf(std::rename(from.c_str(), to.c_str()));
}

int PosixFileOps::Unlink(const std::string& path) { return ErrnoOf(::unlink(path.c_str())); }

int PosixFileOps::ListFiles(const std::string& dir, std::vector<std::string>& names) {
  std::error_code error;
  for (fs::directory_iterator entry(dir, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code unseen;  // an entry gone meanwhile is not listed
    if (fs::is_regular_file(entry->symlink_status(unseen))) {
      names.push_back(entry->path().filename().string());
    }
  }
  return error.value();
}

int PosixFileOps::SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = Sync(fd);
  ::close(fd);
  return error;
}

void PosixFileOps::HoldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, sig);
  ::sigprocmask(SIG_BLOCK, &held, &previous_);
}

void PosixFileOps::ReleaseSignals() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

Status ReplaceFile(const fs::path& target, std::string_view bytes, FileOps& ops) {
  const std::string name = target.filename().string();
  if (name.empty()) return Failure(EISDIR, target.string());
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::vector<Staged> staged(1);
  Staged& s = staged[0];
  s.target = target.string();
  s.subject = target.string();
  ops.HoldSignals();
  RemoveLeftBehind(dir, {name}, ops);
  int error = Stage(s, dir, name, bytes, ops);
  // The earlier file is kept until the new one's entry is on the disk, to be put back if the
  // directory's sync fails; where the file system has no links it cannot be.
  if (error == 0 && s.existed) {
    error = Keep(s, dir, ops);
    if (NoHardLinks(error)) error = 0;
  }
  if (error == 0) error = ops.Rename(s.temporary, s.target);
  if (error == 0) {
    s.temporary.clear();
    s.placed = true;
    error = ops.SyncDirectory(dir.string());
  }
  if (error != 0) PutBack(staged, ops);
  Discard(staged, ops);
  ops.ReleaseSignals();
  if (error != 0) return Failure(error, target.string());
  return Ok();
}

Status ReplaceFileSet(const FileSet& set, FileOps& ops) {
  const std::string dir = set.dir.empty() ? "." : set.dir.string();
  int lockFd = -1;
  if (!set.lock.empty()) {
    if (const int error = ops.OpenLocked(InDir(set.dir, set.lock), lockFd); error != 0) {
      return Failure(error, Subject(set.dir, set.lock));
    }
  }
  std::vector<Staged> staged;
  for (const FileSet::Member& member : set.members) {
    Staged& s = staged.emplace_back();
    s.target = InDir(set.dir, member.name);
    s.subject = Subject(set.dir, member.name);
  }
  // A member to remove is staged without new content: it is only kept and then unlinked.
  std::vector<Staged> going;
  for (const std::string& name : set.removed) {
    Staged& s = going.emplace_back();
    s.target = InDir(set.dir, name);
    s.subject = Subject(set.dir, name);
  }
  SystemError failure;
  auto fail = [&](int error, const std::string& subject) {
    if (failure.code == 0) failure = Failure(error, subject);
  };

  ops.HoldSignals();
  std::vector<std::string> names = set.removed;
  for (const FileSet::Member& member : set.members) names.push_back(member.name);
  RemoveLeftBehind(set.dir, names, ops);
  for (std::size_t i = 0; i < staged.size() && failure.code == 0; ++i) {
    if (const int error = Stage(staged[i], set.dir, set.members[i].name, set.members[i].bytes, ops);
        error != 0) {
      fail(error, staged[i].subject);
    }
  }
  // The earlier members, kept under a second name until the new set is complete.
  for (std::vector<Staged>* group : {&staged, &going}) {
    for (std::size_t i = 0; i < group->size() && failure.code == 0; ++i) {
      Staged& s = (*group)[i];
      struct stat old {};
      if (group == &going) {
        const int unseen = ops.Stat(s.target, old);
        s.existed = unseen == 0;
        if (unseen != 0 && unseen != ENOENT) {
          fail(unseen, s.subject);
          break;
        }
        if (s.existed && !S_ISREG(old.st_mode)) {
          fail(S_ISDIR(old.st_mode) ? EISDIR : EEXIST, s.subject);
          break;
        }
      }
      if (!s.existed) continue;
      if (const int error = Keep(s, set.dir, ops); error != 0) fail(error, s.subject);
    }
  }
  for (std::size_t i = 0; i < staged.size() && failure.code == 0; ++i) {
    Staged& s = staged[i];
    if (const int error = ops.Rename(s.temporary, s.target); error != 0) {
      fail(error, s.subject);
      break;
    }
    s.temporary.clear();
    s.placed = true;
  }
  for (std::size_t i = 0; i < going.size() && failure.code == 0; ++i) {
    Staged& s = going[i];
    if (!s.existed) continue;
    if (const int error = ops.Unlink(s.target); error != 0) {
      fail(error, s.subject);
      break;
    }
    s.placed = true;  // put back from its link if a later step fails
  }
  if (failure.code == 0) {
    if (const int error = ops.SyncDirectory(dir); error != 0) fail(error, Subject(set.dir, "."));
  }
  if (failure.code != 0) {
    PutBack(staged, ops);
    for (Staged& s : going) {
      if (s.placed && ops.Link(s.kept, s.target) == 0) s.placed = false;
    }
  }
  Discard(staged, ops);
  Discard(going, ops);
  ops.ReleaseSignals();
  if (lockFd >= 0) ops.Close(lockFd);
  if (failure.code != 0) return failure;
  return Ok();
}

}  // namespace common
