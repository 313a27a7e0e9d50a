#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace horoscope::fuzz {

namespace {

std::filesystem::path scratch;

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

void SetUpProcess() {
  if (!scratch.empty()) return;
  setenv("HOROSCOPE_DATA", HOROSCOPE_FUZZ_DATA_DIR, 0);
  std::string dir = (std::filesystem::temp_directory_path() / "horoscope-fuzz-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  scratch = dir;
  std::filesystem::current_path(scratch);
  std::atexit(RemoveScratch);
}

std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes) {
  const std::filesystem::path path = scratch / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  Require(out.good(), "scratch file written");
  return path;
}

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

}  // namespace horoscope::fuzz
