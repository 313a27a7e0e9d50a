/*
 * Prepares the process once for a fuzz target and writes input bytes into the scratch directory
 * chosen then.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace horoscope::fuzz {

namespace {

// Empty until SetUpProcess has run, which is how a second call knows to return at once.
std::filesystem::path scratch;

}  // namespace

void SetUpProcess() {
  if (!scratch.empty()) return;
  // The final 0 keeps a value the environment already has.
  setenv("HOROSCOPE_DATA", HOROSCOPE_FUZZ_DATA_DIR, 0);
  scratch = testing_fuzz::EnterScratchDirectory("horoscope-fuzz");
}

std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes) {
  const std::filesystem::path path = scratch / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Tested after close, so that a failure to flush buffered bytes counts too.
  Require(out.good(), "scratch file written");
  return path;
}

}  // namespace horoscope::fuzz
