#include "common/file_replacer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "common/posix_io.h"

namespace common {
namespace fs = std::filesystem;

namespace {

// The outcome of a system call that returns 0 or -1 with errno: nothing, or the errno about
// `subject`.
Status Checked(int result, const std::string& subject = {}) {
  if (result == 0) return Ok();
  return Failure(errno, subject);
}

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

// What is at `path` before a replace: nothing (ENOENT), a regular file, or a failure (a
// folder is EISDIR, anything else that is no regular file EEXIST). The error is about `path`.
Result<std::optional<struct stat>> Earlier(const std::string& path, FileOps& ops) {
  Result<struct stat> old = ops.Stat(path);
  if (!old) {
    if (old.error().code == ENOENT) return std::optional<struct stat>();
    return std::move(old).error();
  }
  if (!S_ISREG(old->st_mode)) return Failure(S_ISDIR(old->st_mode) ? EISDIR : EEXIST, path);
  return std::optional<struct stat>(*old);
}

// Creates the temporary file of `staged` and writes `bytes` into it.
Status Stage(Staged& staged, const fs::path& dir, const std::string& name, std::string_view bytes,
             FileOps& ops) {
  Result<std::optional<struct stat>> old = Earlier(staged.target, ops);
  if (!old) return std::move(old).error();
  staged.existed = old->has_value();
  Result<int> created = Failure(EEXIST, {});
  for (int attempt = 0; attempt < 100 && !created && created.error().code == EEXIST; ++attempt) {
    staged.temporary = HiddenName(dir, name, ".new", attempt);
    created = ops.CreateNew(staged.temporary);
  }
  if (!created) {
    staged.temporary.clear();
    return std::move(created).error();
  }
  const int fd = *created;
  Status written = Ok();
  if (staged.existed) written = ops.Chmod(fd, (*old)->st_mode & 07777);
  if (written) written = ops.Write(fd, bytes);
  if (written) written = ops.Sync(fd);
  Status closed = ops.Close(fd);
  return written ? closed : written;
}

// Removes what a failed replace created; the earlier members are back in place by then.
void Discard(std::vector<Staged>& staged, FileOps& ops) {
  for (Staged& s : staged) {
    if (!s.temporary.empty()) static_cast<void>(ops.Unlink(s.temporary));
    if (!s.kept.empty()) static_cast<void>(ops.Unlink(s.kept));
    s.temporary.clear();
    s.kept.clear();
  }
}

// Keeps the earlier content of `staged` under a hidden name, a link.
Status Keep(Staged& staged, const fs::path& dir, FileOps& ops) {
  const std::string name = fs::path(staged.target).filename().string();
  Status linked = Failure(EEXIST, {});
  for (int attempt = 0; attempt < 100 && !linked && linked.error().code == EEXIST; ++attempt) {
    staged.kept = HiddenName(dir, name, ".old", attempt);
    linked = ops.Link(staged.target, staged.kept);
  }
  if (!linked) staged.kept.clear();
  return linked;
}

// A file system that has no hard links (FAT) refuses a link so.
bool NoHardLinks(const Status& linked) {
  if (linked) return false;
  const int error = linked.error().code;
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP;
}

// Puts the earlier members back over the new ones already placed.
void PutBack(std::vector<Staged>& staged, FileOps& ops) {
  for (Staged& s : staged) {
    if (!s.placed) continue;
    if (s.existed) {
      // Should even that fail, the earlier content stays under its hidden name, not lost.
      if (!s.kept.empty()) static_cast<void>(ops.Rename(s.kept, s.target));
      s.kept.clear();
    } else {
      static_cast<void>(ops.Unlink(s.target));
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
  const Result<std::vector<std::string>> entries = ops.ListFiles(dir.empty() ? "." : dir.string());
  if (!entries) return;
  for (const std::string& entry : *entries) {
    for (const std::string& name : names) {
      const pid_t pid = MadeBy(entry, name);
      if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
        static_cast<void>(ops.Unlink(InDir(dir, entry)));
        break;
      }
    }
  }
}

}  // namespace

Result<int> PosixFileOps::CreateNew(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Failure(errno, path);
  return fd;
}

Result<int> PosixFileOps::OpenLocked(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return Failure(errno, path);
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd);
    return Failure(error, path);
  }
  return fd;
}

Status PosixFileOps::Write(int fd, std::string_view bytes) { return WriteAll(fd, bytes); }

Status PosixFileOps::Chmod(int fd, mode_t mode) { return Checked(::fchmod(fd, mode)); }

Status PosixFileOps::Sync(int fd) {
  if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP) return Ok();
  return Failure(errno, {});
}

Status PosixFileOps::Close(int fd) { return Checked(::close(fd)); }

Result<struct stat> PosixFileOps::Stat(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Failure(errno, path);
  return info;
}

Status PosixFileOps::Link(const std::string& from, const std::string& to) {
  return Checked(::link(from.c_str(), to.c_str()), from);
}

Status PosixFileOps::Rename(const std::string& from, const std::string& to) {
  return Checked(std::rename(from.c_str(), to.c_str()), from);
}

Status PosixFileOps::Unlink(const std::string& path) {
  return Checked(::unlink(path.c_str()), path);
}

Result<std::vector<std::string>> PosixFileOps::ListFiles(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(dir, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code unseen;  // an entry gone meanwhile is not listed
    if (fs::is_regular_file(entry->symlink_status(unseen))) {
      names.push_back(entry->path().filename().string());
    }
  }
  if (error) return Failure(error.value(), dir);
  return names;
}

Status PosixFileOps::SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure(errno, dir);
  Status synced = Sync(fd);
  ::close(fd);
  if (!synced) return Failure(synced.error().code, dir);
  return synced;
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
  Status replaced = Stage(s, dir, name, bytes, ops);
  // The earlier file is kept until the new one's entry is on the disk, to be put back if the
  // directory's sync fails; where the file system has no links it cannot be.
  if (replaced && s.existed) {
    replaced = Keep(s, dir, ops);
    if (NoHardLinks(replaced)) replaced = Ok();
  }
  if (replaced) replaced = ops.Rename(s.temporary, s.target);
  if (replaced) {
    s.temporary.clear();
    s.placed = true;
    replaced = ops.SyncDirectory(dir.string());
  }
  if (!replaced) PutBack(staged, ops);
  Discard(staged, ops);
  ops.ReleaseSignals();
  if (!replaced) return Failure(replaced.error().code, target.string());
  return Ok();
}

Status ReplaceFileSet(const FileSet& set, FileOps& ops) {
  const std::string dir = set.dir.empty() ? "." : set.dir.string();
  std::optional<int> lockFd;
  if (!set.lock.empty()) {
    const Result<int> locked = ops.OpenLocked(InDir(set.dir, set.lock));
    if (!locked) return Failure(locked.error().code, Subject(set.dir, set.lock));
    lockFd = *locked;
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
  // The first failure, about the member it concerns; the steps after it are not taken.
  Status filed = Ok();
  auto fail = [&](const Status& step, const std::string& subject) {
    if (filed && !step) filed = Failure(step.error().code, subject);
  };

  ops.HoldSignals();
  std::vector<std::string> names = set.removed;
  for (const FileSet::Member& member : set.members) names.push_back(member.name);
  RemoveLeftBehind(set.dir, names, ops);
  for (std::size_t i = 0; i < staged.size() && filed; ++i) {
    fail(Stage(staged[i], set.dir, set.members[i].name, set.members[i].bytes, ops),
         staged[i].subject);
  }
  // The earlier members, kept under a second name until the new set is complete.
  for (std::vector<Staged>* group : {&staged, &going}) {
    for (std::size_t i = 0; i < group->size() && filed; ++i) {
      Staged& s = (*group)[i];
      if (group == &going) {
        const Result<std::optional<struct stat>> old = Earlier(s.target, ops);
        if (!old) {
          fail(old.error(), s.subject);
          break;
        }
        s.existed = old->has_value();
      }
      if (!s.existed) continue;
      fail(Keep(s, set.dir, ops), s.subject);
    }
  }
  for (std::size_t i = 0; i < staged.size() && filed; ++i) {
    Staged& s = staged[i];
    if (const Status renamed = ops.Rename(s.temporary, s.target); !renamed) {
      fail(renamed, s.subject);
      break;
    }
    s.temporary.clear();
    s.placed = true;
  }
  for (std::size_t i = 0; i < going.size() && filed; ++i) {
    Staged& s = going[i];
    if (!s.existed) continue;
    if (const Status unlinked = ops.Unlink(s.target); !unlinked) {
      fail(unlinked, s.subject);
      break;
    }
    s.placed = true;  // put back from its link if a later step fails
  }
  if (filed) fail(ops.SyncDirectory(dir), Subject(set.dir, "."));
  if (!filed) {
    PutBack(staged, ops);
    for (Staged& s : going) {
      if (s.placed && ops.Link(s.kept, s.target)) s.placed = false;
    }
  }
  Discard(staged, ops);
  Discard(going, ops);
  ops.ReleaseSignals();
  if (lockFd) static_cast<void>(ops.Close(*lockFd));
  return filed;
}

}  // namespace common
