// The directory twin for tests: a fixed list of names instead of the current directory.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "session/directory_listing.h"

namespace changes {

class FixedDirectoryLister : public DirectoryLister {
 public:
  explicit FixedDirectoryLister(std::vector<std::string> names) : names_(std::move(names)) {}
  std::vector<std::string> Entries() override { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace changes
