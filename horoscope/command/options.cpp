#include "command/options.h"

#include <string_view>

namespace horoscope {

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions result;
  Options& options = result.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--legacy-almanac") {
      options.legacyAlmanac = true;
    } else if (arg == "--menu") {
      options.menu = true;
    } else if (arg == "--print") {
      if (i + 1 >= argc) {
        result.error = "option --print needs a destination";
        return result;
      }
      options.print = argv[++i];
    } else if (arg.starts_with("--print=")) {
      options.print = std::string(arg.substr(8));
    } else {
      result.error =
          std::string(arg.starts_with("-") ? "unknown option " : "unexpected argument ") +
          std::string(arg);
      return result;
    }
    if (options.print && options.print->empty()) {
      result.error = "option --print needs a destination";
      return result;
    }
  }
  result.ok = true;
  return result;
}

std::string UsageText(const char* programName) {
  std::string text = "Usage: ";
  text += programName;
  text +=
      " [--menu] [--print DEST] [--legacy-almanac]\n"
      "Computes and explains a Four Pillars horoscope.\n"
      "\n"
      "  --menu            serve the command menu instead of the fixed sequence of screens\n"
      "  --print DEST      after the screens, write the two-page horoscope to DEST: a file,\n"
      "                    PRN or LPT1 to LPT3 (the printer), CON (the screen) or NUL\n"
      "  --legacy-almanac  use the almanac figures of the original program, to reproduce\n"
      "                    its charts exactly\n"
      "  --help            show this text and exit\n"
      "  --version         show the version and exit\n";
  return text;
}

}  // namespace horoscope
