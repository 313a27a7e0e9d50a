// A FileOps for tests: does the real calls, records each one (with whether the terminating
// signals were held at that moment), and can make any one of them fail or be preceded by a
// signal.
#pragma once

#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/file_replacer.h"

namespace testing_files {

struct Call {
  std::string op;    // "CreateNew", "Write", "Sync", ...
  std::string path;  // the file it concerns, its hidden names written <new NAME>, <old NAME>
  int fd = -1;       // the descriptor it concerns, or -1
  bool held = false;  // the signals were held
};

// A hidden name of the replacer (".page1.tmp-123-0.new") in a form that does not depend on
// the process: "<new page1.tmp>".
inline std::string Plain(const std::string& path) {
  const std::string leaf = std::filesystem::path(path).filename().string();
  for (const char* kind : {".new", ".old"}) {
    const std::string suffix = kind;
    if (leaf.size() > suffix.size() + 1 && leaf[0] == '.' &&
        leaf.compare(leaf.size() - suffix.size(), suffix.size(), suffix) == 0) {
      std::string name = leaf.substr(1, leaf.size() - suffix.size() - 1);
      for (int dashes = 0; dashes < 2 && !name.empty(); ++dashes) {
        name.erase(name.rfind('-'));
      }
      return "<" + suffix.substr(1) + " " + name + ">";
    }
  }
  return leaf;
}

class RecordingFileOps : public common::FileOps {
 public:
  // Called before each call, with its number (from 0); a non-zero errno makes the call fail
  // with it (about the path it was given, as the real call would) and do nothing.
  std::function<int(std::size_t, const Call&)> before;

  std::vector<Call> calls;

  // The calls as text, one "op path" per entry, descriptors left out.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    for (const Call& c : calls) lines.push_back(c.op + (c.path.empty() ? "" : " " + c.path));
    return lines;
  }

  common::Result<int> CreateNew(const std::string& path) override {
    if (int e = Record("CreateNew", path)) return common::Failure(e, path);
    common::Result<int> created = real_.CreateNew(path);
    if (created) calls.back().fd = *created;
    return created;
  }
  common::Result<int> OpenLocked(const std::string& path) override {
    if (int e = Record("OpenLocked", path)) return common::Failure(e, path);
    common::Result<int> opened = real_.OpenLocked(path);
    if (opened) calls.back().fd = *opened;
    return opened;
  }
  common::Status Write(int fd, std::string_view bytes) override {
    if (int e = Record("Write", "", fd)) return common::Failure(e, {});
    return real_.Write(fd, bytes);
  }
  common::Status Chmod(int fd, mode_t mode) override {
    if (int e = Record("Chmod", "", fd)) return common::Failure(e, {});
    return real_.Chmod(fd, mode);
  }
  common::Status Sync(int fd) override {
    if (int e = Record("Sync", "", fd)) return common::Failure(e, {});
    return real_.Sync(fd);
  }
  common::Status Close(int fd) override {
    if (int e = Record("Close", "", fd)) {
      static_cast<void>(real_.Close(fd));  // a close that fails still frees the descriptor
      return common::Failure(e, {});
    }
    return real_.Close(fd);
  }
  common::Result<struct stat> Stat(const std::string& path) override {
    if (int e = Record("Stat", path)) return common::Failure(e, path);
    return real_.Stat(path);
  }
  common::Status Link(const std::string& from, const std::string& to) override {
    if (int e = Record("Link", Plain(from) + " " + Plain(to))) return common::Failure(e, from);
    return real_.Link(from, to);
  }
  common::Status Rename(const std::string& from, const std::string& to) override {
    if (int e = Record("Rename", Plain(from) + " " + Plain(to))) return common::Failure(e, from);
    return real_.Rename(from, to);
  }
  common::Status Unlink(const std::string& path) override {
    if (int e = Record("Unlink", path)) return common::Failure(e, path);
    return real_.Unlink(path);
  }
  common::Result<std::vector<std::string>> ListFiles(const std::string& dir) override {
    if (int e = Record("ListFiles", dir)) return common::Failure(e, dir);
    return real_.ListFiles(dir);
  }
  common::Status SyncDirectory(const std::string& dir) override {
    if (int e = Record("SyncDirectory", dir)) return common::Failure(e, dir);
    return real_.SyncDirectory(dir);
  }
  void HoldSignals() override {
    real_.HoldSignals();
    held_ = true;
    Record("HoldSignals", "");
  }
  void ReleaseSignals() override {
    Record("ReleaseSignals", "");
    held_ = false;
    real_.ReleaseSignals();
  }

 private:
  int Record(const std::string& op, const std::string& path, int fd = -1) {
    const bool twoNames = op == "Link" || op == "Rename";
    calls.push_back({op, twoNames ? path : (path.empty() ? "" : Plain(path)), fd, held_});
    return before ? before(calls.size() - 1, calls.back()) : 0;
  }

  common::PosixFileOps real_;
  bool held_ = false;
};

}  // namespace testing_files
