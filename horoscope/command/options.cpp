#include "command/options.h"

#include <string_view>

#include "common/licence.h"
#include "platform/data_files.h"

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
    } else if (arg == "--four-digit-years") {
      options.fourDigitYears = true;
    } else if (arg == "--menu") {
      options.menu = true;
    } else if (arg == "--solar-terms") {
      options.solarTerms = true;
    } else if (arg == "--day-starts-at-23") {
      options.dayStartsAt23 = true;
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
  if (options.legacyAlmanac && options.fourDigitYears) {
    result.error =
        "--four-digit-years cannot be used with --legacy-almanac: the original almanac ends "
        "in 1990";
    return result;
  }
  if (options.solarTerms && options.legacyAlmanac) {
    result.error =
        "--solar-terms cannot be used with --legacy-almanac: the original charts follow the "
        "moon";
    return result;
  }
  if (options.dayStartsAt23 && !options.solarTerms) {
    result.error = "--day-starts-at-23 needs --solar-terms";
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
         "  --solar-terms     the chart by the solar terms, with its own section\n"
         "  --day-starts-at-23  with --solar-terms, the day pillar also moves on at 23:00\n"
         "  -h, --help        show this help and exit\n"
         "  --version         show the version and the licence and exit\n"
         "\n"
         "With --solar-terms the year pillar begins at the Start of Spring and the month\n"
         "pillar at each jie term, from 23:00 the hour is the next day's Rat hour; a\n"
         "section shows the pillars by name, their hidden stems, ten gods, na yin and the\n"
         "luck pillars (after the Wheel, menu P, printed and filed as page5.tmp).\n"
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
