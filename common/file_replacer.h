// Replacing files so that a reader only ever finds the old content or the new, whole: one file
// (a saved session) or a set of files that belong together (the page files of a horoscope).
//
// The new content is written completely to a temporary file beside its target, synced to the
// disk, and renamed over the target; the directory is synced after the renames. The earlier
// content is kept under a second name (a hard link) until then, and put back when a step
// fails. The signals that end a program (SIGINT, SIGTERM, SIGHUP, SIGQUIT) are held from the
// creation of the first temporary file to the last rename, so none leaves a temporary file or
// half a set behind; they take effect once the replace is over. A temporary file is removed on
// every failure.
//
// The temporary files are hidden names beside their target, ".NAME-PID-N.new" (the new
// content) and ".NAME-PID-N.old" (the earlier), PID the process's id. Only SIGKILL (or a
// crash) leaves them behind; the next replace of the same target removes those of processes
// that no longer run.
//
// Every step goes through a FileOps, so tests can see (and fail) each of them.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace common {

// The file system calls of a replace. Each that can fail returns a Status or a Result whose
// error holds the errno and the path the call was given (the first of two; none for a call on
// a descriptor, whose caller knows what it wrote to).
class FileOps {
 public:
  virtual ~FileOps() = default;
  // A new file that did not exist, open for writing (O_EXCL): its descriptor.
  virtual Result<int> CreateNew(const std::string& path) = 0;
  // Opens (creating it) and locks `path` for the caller alone, waiting while another process
  // holds it; the lock goes with the descriptor returned.
  virtual Result<int> OpenLocked(const std::string& path) = 0;
  virtual Status Write(int fd, std::string_view bytes) = 0;
  virtual Status Chmod(int fd, mode_t mode) = 0;
  // The file's data on the disk.
  virtual Status Sync(int fd) = 0;
  // The descriptor is freed also when the close fails.
  virtual Status Close(int fd) = 0;
  virtual Result<struct stat> Stat(const std::string& path) = 0;
  virtual Status Link(const std::string& from, const std::string& to) = 0;
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  virtual Status Unlink(const std::string& path) = 0;
  // The names of the regular files in `dir` (a symbolic link is not one), in no order.
  virtual Result<std::vector<std::string>> ListFiles(const std::string& dir) = 0;
  // The directory's entries (the renames) on the disk.
  virtual Status SyncDirectory(const std::string& dir) = 0;
  // Holds back the signals that end the program, and lets them through again (those that
  // came meanwhile take effect then). They cannot fail: sigprocmask refuses only a mask or a
  // way of changing it that is not one.
  virtual void HoldSignals() = 0;
  virtual void ReleaseSignals() = 0;
};

// The real calls. A file system that cannot sync (EINVAL, ENOTSUP) counts as synced.
class PosixFileOps : public FileOps {
 public:
  Result<int> CreateNew(const std::string& path) override;
  Result<int> OpenLocked(const std::string& path) override;
  Status Write(int fd, std::string_view bytes) override;
  Status Chmod(int fd, mode_t mode) override;
  Status Sync(int fd) override;
  Status Close(int fd) override;
  Result<struct stat> Stat(const std::string& path) override;
  Status Link(const std::string& from, const std::string& to) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Status Unlink(const std::string& path) override;
  Result<std::vector<std::string>> ListFiles(const std::string& dir) override;
  Status SyncDirectory(const std::string& dir) override;
  void HoldSignals() override;
  void ReleaseSignals() override;

 private:
  sigset_t previous_{};
};

// Replaces (or creates) `target` with `bytes`. An existing target must be a regular file; the
// new one keeps its permissions. On failure nothing has changed (also when the sync of the
// directory after the rename fails: the earlier file is put back) and the error names
// `target`. One exception: on a file system without hard links (FAT) the earlier file cannot
// be kept, so there a failed sync of the directory leaves the new file in place; the failure
// is still returned.
Status ReplaceFile(const std::filesystem::path& target, std::string_view bytes, FileOps& ops);

// A set of files in one directory that are replaced together.
struct FileSet {
  struct Member {
    std::string name;   // a name inside `dir`
    std::string bytes;  // its new content
  };
  std::filesystem::path dir = ".";
  // A file beside the members, locked for the whole replace so that two processes replacing
  // the same set take turns. It stays after the replace.
  std::string lock;
  std::vector<Member> members;
  // Names of an earlier set's members that the new set does not have: they go with the same
  // guarantee (all of the old set stays, or none of it).
  std::vector<std::string> removed;
};

// Replaces the members of `set` at once: afterwards the directory holds either every earlier
// member as it was or every new member (and none of `removed`), also when a rename fails, a
// signal comes or another process replaces the same set meanwhile. The earlier members are
// kept as links under temporary names until the new ones are all in place, and put back if
// one cannot be. Every existing member must be a regular file; each new member keeps the
// permissions of the one it replaces. A failure names the member it concerns.
Status ReplaceFileSet(const FileSet& set, FileOps& ops);

}  // namespace common
