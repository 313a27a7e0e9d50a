// A test's scratch directory: new, empty and its own, made by mkdtemp under the temporary
// folder. A name of the test's process id alone is not enough: another run of the suite (a
// second build, a sandbox with process ids of its own) may use the same one at the same time,
// and each would empty the other's folder.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_files {

inline std::filesystem::path MakeScratchDir(const std::string& prefix) {
  std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(name.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
  }
  return name;
}

// A scratch directory that is removed, with all it holds, when it goes out of scope.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix) : path_(MakeScratchDir(prefix)) {}
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_files
