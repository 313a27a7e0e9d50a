// The entries of the current directory, for the listing offered when a session file is not
// found: from the file system, or a fixed list for tests.
#pragma once

#include <string>
#include <vector>

namespace changes {

class DirectoryLister {
 public:
  virtual ~DirectoryLister() = default;
  // The names of every entry of the current directory, "." and ".." included; empty when it
  // cannot be read.
  virtual std::vector<std::string> Entries() = 0;
};

// The current directory as the system reads it: "." and ".." first, then the other names in
// byte order (the system's own order has no meaning to the user).
class SystemDirectoryLister : public DirectoryLister {
 public:
  std::vector<std::string> Entries() override;
};

// The twin for tests.
class FixedDirectoryLister : public DirectoryLister {
 public:
  explicit FixedDirectoryLister(std::vector<std::string> names) : names_(std::move(names)) {}
  std::vector<std::string> Entries() override { return names_; }

 private:
  std::vector<std::string> names_;
};

// The lister of the program: the system's unless another has been set (nullptr: the system's
// again). Not owned.
DirectoryLister& SessionDirectoryLister();
void SetSessionDirectoryLister(DirectoryLister* lister);

}  // namespace changes
