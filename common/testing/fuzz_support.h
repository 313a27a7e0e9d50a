// What the fuzz targets of both programs share: a scratch directory to work in, and the check
// of a property that must hold (a failed one aborts, so libFuzzer keeps the input).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_fuzz {

inline void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

// Once per process: a fresh directory named after `prefix` in the temporary folder becomes the
// current directory (files a run writes go there); it is removed when the process ends.
inline const std::filesystem::path& EnterScratchDirectory(const char* prefix) {
  static std::filesystem::path scratch;
  if (!scratch.empty()) return scratch;
  std::string dir =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(dir.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  scratch = dir;
  std::filesystem::current_path(scratch);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(scratch, ignored);
  });
  return scratch;
}

}  // namespace testing_fuzz
