#include "command/options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "common/licence.h"
#include "platform/data_files.h"

namespace horoscope {

namespace {

// A longitude in degrees, east positive: "91.1", "-74.006", or with E or W after it ("74.006W").
std::optional<double> ParseLongitude(std::string_view text) {
  double sign = 1;
  if (!text.empty() &&
      (text.back() == 'E' || text.back() == 'e' || text.back() == 'W' || text.back() == 'w')) {
    sign = (text.back() == 'W' || text.back() == 'w') ? -1 : 1;
    text.remove_suffix(1);
    if (text.starts_with("-") || text.starts_with("+")) return std::nullopt;
  }
  if (text.starts_with("+")) text.remove_prefix(1);
  double degrees = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), degrees);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(degrees) || std::fabs(degrees) > 180) {
    return std::nullopt;
  }
  return sign * degrees;
}

// The value of an option that takes one: "--name VALUE" or "--name=VALUE". Empty when the
// argument is another option; `i` moves past a separate value.
std::optional<std::string> OptionValue(std::string_view name, int argc, const char* const* argv,
                                       int& i, bool& matched) {
  const std::string_view arg = argv[i];
  matched = false;
  if (arg == name) {
    matched = true;
    if (i + 1 >= argc) return std::nullopt;
    return std::string(argv[++i]);
  }
  if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
    matched = true;
    return std::string(arg.substr(name.size() + 1));
  }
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
    } else if (arg == "--ask-place") {
      options.askPlace = true;
    } else if (arg.starts_with("--place") || arg.starts_with("--zone") ||
               arg.starts_with("--longitude")) {
      bool matched = false;
      for (const char* name : {"--place", "--zone", "--longitude"}) {
        const std::optional<std::string> value = OptionValue(name, argc, argv, i, matched);
        if (!matched) continue;
        const std::string_view option = name;
        if (!value || value->empty()) {
          result.error = "option " + std::string(option) +
                         (option == "--place"  ? " needs the name of a place"
                          : option == "--zone" ? " needs a time zone such as Asia/Shanghai"
                                               : " needs a number of degrees");
          return result;
        }
        if (option == "--place") {
          options.place = *value;
        } else if (option == "--zone") {
          options.zone = *value;
        } else if (!(options.longitude = ParseLongitude(*value))) {
          result.error = "--longitude " + *value +
                         ": not a longitude (degrees from -180 to 180, east positive, or "
                         "followed by E or W)";
          return result;
        }
        break;
      }
      if (!matched) {
        result.error = "unknown option " + std::string(arg);
        return result;
      }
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
  const int placeSources =
      (options.place ? 1 : 0) + (options.askPlace ? 1 : 0) + (options.longitude ? 1 : 0);
  if (placeSources > 1) {
    result.error = "--place, --ask-place and --longitude each give the place: only one of them";
    return result;
  }
  if (options.longitude && !options.zone) {
    result.error = "--longitude needs --zone, the time zone the clock time of the birth was in";
    return result;
  }
  if (options.zone && placeSources == 0) {
    result.error = "--zone needs a place: --place, --ask-place or --longitude";
    return result;
  }
  result.ok = true;
  return result;
}

std::string Synopsis(const char* programName) {
  return std::string("Usage: ") + programName +
         " [--menu] [--print DEST] [--legacy-almanac | --four-digit-years]\n"
         "         [--place NAME | --ask-place | --longitude DEG] [--zone AREA/CITY]\n"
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
         "  --place NAME      the place of birth, a city (\"London, Canada\"): the clock\n"
         "                    time is read in its zone, the chart cast for its sun's time\n"
         "  --ask-place       ask for the place of birth after the time of birth\n"
         "  --longitude DEG   a place by its longitude, east positive or as 74W, with\n"
         "                    --zone\n"
         "  --zone AREA/CITY  the clock's time zone (Asia/Shanghai), for --longitude or in\n"
         "                    place of the zone of the city named\n"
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
         "The gazetteer of places is GeoNames' (geonames.org, CC BY 4.0); time zones and\n"
         "summer time come from the system's tz database.\n"
         "\n"
         "See horoscope(1) or 'man horoscope' for the full manual.\n";
}

std::string VersionText() {
  return std::string("horoscope " HOROSCOPE_VERSION "\n") + common::kCopyrightAndLicence +
         "The gazetteer of places is drawn from GeoNames (https://www.geonames.org/),\n"
         "licensed under CC BY 4.0, as Debian's libgeonames ships it.\n";
}

}  // namespace horoscope
