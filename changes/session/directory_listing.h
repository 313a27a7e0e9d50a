// The entries of the current directory, for the listing offered when a session file is not
// found: from the file system (a fixed list for tests is in testing/fixed_directory_lister.h).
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

}  // namespace changes
