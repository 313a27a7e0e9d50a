// What the fuzz targets of both programs share: a scratch directory to work in, and the check
// of a property that must hold (a failed one aborts, so libFuzzer keeps the input).
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

// A command line from fuzz input: `program`, then the input's pieces between NUL bytes as
// words. Keeps the words; `Argv()` is the argv a parser takes (ending with a null pointer).
class FuzzCommandLine {
 public:
  FuzzCommandLine(const char* program, std::string_view input) : words_{program} {
    for (size_t start = 0; start <= input.size();) {
      const size_t end = std::min(input.find('\0', start), input.size());
      words_.emplace_back(input.substr(start, end - start));
      start = end + 1;
    }
    for (const std::string& word : words_) argv_.push_back(word.c_str());
    argv_.push_back(nullptr);
  }
  int Argc() const { return static_cast<int>(words_.size()); }
  const char* const* Argv() const { return argv_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<const char*> argv_;
};

}  // namespace testing_fuzz
