#include "command/options.h"

#include <string_view>

#include "common/licence.h"
#include "platform/data_files.h"

namespace horoscope {

namespace {

// The encoding an --encoding value names, in any case: cp437 (also 437), or utf-8 (also utf8).
std::optional<Encoding> EncodingNamed(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "cp437" || lower == "437") return Encoding::kCp437;
  if (lower == "utf-8" || lower == "utf8") return Encoding::kUtf8;
  return std::nullopt;
}

}  // namespace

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
    } else if (arg == "--four-digit-years") {
      options.fourDigitYears = true;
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
    } else if (arg == "--encoding" || arg.starts_with("--encoding=")) {
      std::string_view value;
      if (arg == "--encoding") {
        if (i + 1 < argc) value = argv[++i];
      } else {
        value = arg.substr(11);
      }
      if (value.empty()) {
        result.error = "option --encoding needs cp437 or utf-8";
        return result;
      }
      const std::optional<Encoding> encoding = EncodingNamed(value);
      if (!encoding) {
        result.error = "unknown encoding " + std::string(value) + " (cp437 or utf-8)";
        return result;
      }
      options.encoding = *encoding;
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
  if (options.legacyAlmanac && options.fourDigitYears) {
    result.error =
        "--four-digit-years cannot be used with --legacy-almanac: the original almanac ends "
        "in 1990";
    return result;
  }
  result.ok = true;
  return result;
}

std::string Synopsis(const char* programName) {
  return std::string("Usage: ") + programName +
         " [--menu] [--print DEST] [--legacy-almanac | --four-digit-years]\n"
         "       " +
         programName + " --help | --version\n";
}

std::string UsageText(const char* programName) {
  // Each option on one line of its own, starting with two blanks; no other line starts so.
  return Synopsis(programName) +
         "Computes and explains a Four Pillars horoscope by the Chinese astrology system\n"
         "of Corvalen, for a birth from 1 January 1902 to 31 December 1990 (to 2099 with\n"
         "--four-digit-years). It asks for the querent's first name, sex, date of birth\n"
         "(dd/mm/yy, or dd/mm/yyyy) and time of birth (hhmm on the 24-hour clock), one\n"
         "answer a line, and shows the report screen by screen.\n"
         "\n"
         "  --menu            the command menu instead of the fixed sequence of screens\n"
         "  --print DEST      print to DEST, a file or device (also written --print=DEST)\n"
         "  --legacy-almanac  use the original program's almanac, to reproduce its charts\n"
         "  --four-digit-years  dates as dd/mm/yyyy, births from 1902 to 2099\n"
         "  --encoding ENC    page files and destination files in ENC: cp437 (the\n"
         "                    default, '?' for what it lacks) or utf-8 (names as typed)\n"
         "  -h, --help        show this help and exit\n"
         "  --version         show the version and the licence and exit\n"
         "\n"
         "Without --menu the two-page horoscope is printed to DEST after the screens;\n"
         "with --menu DEST is where the menu prints, and the menu does not ask for it.\n"
         "DEST is a file, created or replaced, or a device, in any case and with or\n"
         "without a colon: PRN or LPT1 to LPT3 the printer, CON the screen, NUL nothing.\n"
         "\n"
         "Environment:\n"
         "HOROSCOPE_PRINTER is the print command for the printer, split on blanks and run\n"
         "without a shell (lp when it is not set).\n"
         "HOROSCOPE_DATA is the folder of the data files, in place of the installed one.\n"
         "\n"
         "The data files (the sign texts, the compatibility charts and SIGNS/KEY.CHT) are\n"
         "looked for in the current folder first, names matched without regard to case,\n"
         "then in $HOROSCOPE_DATA, or else in the share/horoscope folder beside the bin/\n"
         "folder of the program, then in " +
         InstalledDataDirectory() +
         ".\n"
         "\n"
         "Exit status: 0 after a normal end; 1 when input ends before the querent's\n"
         "details or the destination are given; 2 when an output file, device or page\n"
         "file cannot be opened or written; 64 for a command line that is not understood.\n"
         "\n"
         "See horoscope(1) or 'man horoscope' for the full manual.\n";
}

std::string VersionText() {
  return std::string("horoscope " HOROSCOPE_VERSION "\n") + common::kCopyrightAndLicence;
}

}  // namespace horoscope
