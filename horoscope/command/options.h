// The command line of horoscope.
#pragma once

#include <optional>
#include <string>

namespace horoscope {

struct Options {
  bool help = false;                 // --help: the usage text on standard output, then exit 0
  bool version = false;              // --version: the version line, then exit 0
  bool legacyAlmanac = false;        // --legacy-almanac: the original program's almanac figures
  bool menu = false;                 // --menu: the command menu instead of the fixed sequence
  std::optional<std::string> print;  // --print DEST: where the closing printout goes
};

struct ParsedOptions {
  bool ok = false;
  Options options;
  std::string error;  // what was wrong, when not ok
};

// Reads argv[1] onward. Accepts "--print DEST" and "--print=DEST".
ParsedOptions ParseOptions(int argc, const char* const* argv);

// The usage text, ending with a line feed.
std::string UsageText(const char* programName);

}  // namespace horoscope
