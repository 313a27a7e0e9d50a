#include "command/options.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "chart/cycle.h"
#include "common/command_line.h"
#include "common/cp437.h"
#include "common/licence.h"
#include "platform/data_files.h"

namespace horoscope {

namespace {

// A number of exactly `digits` decimal digits.
bool Digits(std::string_view text, size_t digits, int& value) {
  if (text.size() != digits) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  std::from_chars(text.data(), text.data() + text.size(), value);
  return true;
}

// "YYYY-MM-DDTHH:MM", a day of 1902 to 2099 and a time of the 24-hour clock; an empty text
// when it is one, else what is wrong with it.
std::string ReadBorn(std::string_view text, QuerentDetails& q) {
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      !Digits(text.substr(0, 4), 4, q.year) || !Digits(text.substr(5, 2), 2, q.month) ||
      !Digits(text.substr(8, 2), 2, q.day) || !Digits(text.substr(11, 2), 2, q.hour) ||
      !Digits(text.substr(14, 2), 2, q.minute)) {
    return "--born takes the date and time of birth as YYYY-MM-DDTHH:MM (1970-07-20T08:15)";
  }
  if (q.year < 1902 || q.year > 2099) return "--born: the years served are 1902 to 2099";
  if (q.month < 1 || q.month > 12) return "--born: there is no month " + std::to_string(q.month);
  const int length = MONTH_LENGTH[q.month - 1] + (q.month == 2 && IsLeapYear(q.year) ? 1 : 0);
  if (q.day < 1 || q.day > length) {
    return "--born: month " + std::to_string(q.month) + " of " + std::to_string(q.year) +
           " has no day " + std::to_string(q.day);
  }
  if (q.hour > 23 || q.minute > 59) return "--born: the time is hours 00-23 and minutes 00-59";
  q.born = std::string(text);
  return "";
}

// The name as the dialogue takes it (leading blanks dropped); an empty text when it will do,
// else what is wrong with it.
std::string ReadName(std::string_view text, QuerentDetails& q) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return "--name needs a name";
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); ++characters) {
    char32_t c = 0;
    at += common::DecodeUtf8(text.substr(at), c);
    if (c == common::kNotUtf8) return "--name: the name is not UTF-8 text";
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      return "--name: a name cannot hold control characters";
    }
  }
  if (characters > static_cast<size_t>(kLineBufferSize - 1)) {
    return "--name: a name has at most " + std::to_string(kLineBufferSize - 1) + " characters";
  }
  q.name = std::string(text);
  return "";
}

// The options horoscope takes. A new option is one entry here and one case in ParseOptions.
enum OptionId : int {
  kHelp = 'h',
  kVersion = 256,
  kLegacyAlmanac,
  kFourDigitYears,
  kMenu,
  kPrint,
  kName,
  kSex,
  kBorn,
  kFormat,
  kPlace,
  kAskPlace,
  kLongitude,
  kZone,
  kEncoding,
  kSolarTerms,
  kDayStartsAt23,
};

constexpr common::LongOption kOptions[] = {
    {"help", false, kHelp, 'h'},
    {"version", false, kVersion},
    {"legacy-almanac", false, kLegacyAlmanac},
    {"four-digit-years", false, kFourDigitYears},
    {"menu", false, kMenu},
    {"print", true, kPrint},
    {"name", true, kName},
    {"sex", true, kSex},
    {"born", true, kBorn},
    {"format", true, kFormat},
    {"place", true, kPlace},
    {"ask-place", false, kAskPlace},
    {"longitude", true, kLongitude},
    {"zone", true, kZone},
    {"encoding", true, kEncoding},
    {"solar-terms", false, kSolarTerms},
    {"day-starts-at-23", false, kDayStartsAt23},
};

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

// The encoding an --encoding value names, in any case: cp437 (also 437), or utf-8 (also utf8).
std::optional<Encoding> EncodingNamed(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "cp437" || lower == "437") return Encoding::kCp437;
  if (lower == "utf-8" || lower == "utf8") return Encoding::kUtf8;
  return std::nullopt;
}

// Takes the value of --name, --sex, --born or --format; an empty text when it will do, else
// what is wrong with it.
std::string ReadDetail(const common::CommandLineItem& item, QuerentDetails& given,
                       Options& options) {
  const std::string_view value = item.value;
  const char* name = item.id == kName   ? "--name"
                     : item.id == kSex  ? "--sex"
                     : item.id == kBorn ? "--born"
                                        : "--format";
  if (item.kind == common::CommandLineItem::Kind::kMissingValue) {
    return std::string("option ") + name + " needs a value";
  }
  switch (item.id) {
    case kName:
      return ReadName(value, given);
    case kSex:
      if (value != "m" && value != "f") return "--sex takes m or f";
      given.sex = value[0];
      return "";
    case kBorn:
      return ReadBorn(value, given);
    default:
      if (value == "text") {
        options.format = ReportForm::kText;
      } else if (value == "json") {
        options.format = ReportForm::kJson;
      } else if (value == "html") {
        options.format = ReportForm::kHtml;
      } else {
        return "--format takes text, json or html";
      }
      return "";
  }
}

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  using Kind = common::CommandLineItem::Kind;
  ParsedOptions result;
  Options& options = result.options;
  QuerentDetails given;
  bool named = false, sexed = false, dated = false;
  for (const common::CommandLineItem& item : common::ReadCommandLine(argc, argv, kOptions)) {
    switch (item.kind) {
      case Kind::kOption:
        break;
      case Kind::kOperand:
        result.error = std::string(item.word.starts_with("-") && !item.afterDoubleDash
                                       ? "unknown option "
                                       : "unexpected argument ") +
                       item.word;
        return result;
      case Kind::kUnknown:
        result.error = "unknown option " + item.word;
        return result;
      case Kind::kUnwantedValue:
        result.error = common::UnwantedValueMessage(item, kOptions);
        return result;
      case Kind::kAmbiguous:
        result.error = common::AmbiguousOptionMessage(item);
        return result;
      case Kind::kMissingValue:  // the option's case tells why it needs one
        break;
    }
    switch (item.id) {
      case kHelp:
        options.help = true;
        break;
      case kVersion:
        options.version = true;
        break;
      case kLegacyAlmanac:
        options.legacyAlmanac = true;
        break;
      case kFourDigitYears:
        options.fourDigitYears = true;
        break;
      case kMenu:
        options.menu = true;
        break;
      case kSolarTerms:
        options.solarTerms = true;
        break;
      case kDayStartsAt23:
        options.dayStartsAt23 = true;
        break;
      case kPrint:
        if (item.value.empty()) {
          result.error = "option --print needs a destination";
          return result;
        }
        options.print = item.value;
        break;
      case kName:
      case kSex:
      case kBorn:
      case kFormat:
        if (const std::string wrong = ReadDetail(item, given, options); !wrong.empty()) {
          result.error = wrong;
          return result;
        }
        named = named || item.id == kName;
        sexed = sexed || item.id == kSex;
        dated = dated || item.id == kBorn;
        break;
      case kPlace:
        if (item.value.empty()) {
          result.error = "option --place needs the name of a place";
          return result;
        }
        options.place = item.value;
        break;
      case kAskPlace:
        options.askPlace = true;
        break;
      case kLongitude:
        if (item.value.empty()) {
          result.error = "option --longitude needs a number of degrees";
          return result;
        }
        if (!(options.longitude = ParseLongitude(item.value))) {
          result.error = "--longitude " + item.value +
                         ": not a longitude (degrees from -180 to 180, east positive, or "
                         "followed by E or W)";
          return result;
        }
        break;
      case kZone:
        if (item.value.empty()) {
          result.error = "option --zone needs a time zone such as Asia/Shanghai";
          return result;
        }
        options.zone = item.value;
        break;
      case kEncoding: {
        if (item.value.empty()) {
          result.error = "option --encoding needs cp437 or utf-8";
          return result;
        }
        const std::optional<Encoding> encoding = EncodingNamed(item.value);
        if (!encoding) {
          result.error = "unknown encoding " + item.value + " (cp437 or utf-8)";
          return result;
        }
        options.encoding = *encoding;
        break;
      }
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
  if (named || sexed || dated) {
    const char* missing = !named ? "--name" : !sexed ? "--sex" : !dated ? "--born" : nullptr;
    if (missing) {
      result.error =
          std::string("--name, --sex and --born go together: ") + missing + " is missing";
      return result;
    }
    if (options.legacyAlmanac && given.year > 1990) {
      result.error = "--born: the original almanac (--legacy-almanac) ends in 1990";
      return result;
    }
    options.querent = given;
  }
  if (options.format) {
    if (!options.querent) {
      result.error = "--format needs the querent's details: --name, --sex and --born";
      return result;
    }
    if (options.menu || options.print) {
      result.error = "--format writes the chart to standard output: it cannot be used with " +
                     std::string(options.menu ? "--menu" : "--print");
      return result;
    }
    if (options.askPlace) {
      result.error =
          "--format asks nothing: give the place with --place, or --longitude and --zone";
      return result;
    }
  }
  result.ok = true;
  return result;
}

std::string Synopsis(const char* programName) {
  return std::string("Usage: ") + programName +
         " [--menu] [--print DEST] [--legacy-almanac | --four-digit-years]\n"
         "         [--place NAME | --ask-place | --longitude DEG] [--zone AREA/CITY]\n"
         "         [--encoding ENC] [--solar-terms [--day-starts-at-23]]\n"
         "       " +
         programName +
         " --name NAME --sex m|f --born YYYY-MM-DDTHH:MM [--format FORM]\n"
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
         "  --place NAME      the place of birth, a city, in English or its own language\n"
         "                    (\"London, Canada\", \"Portland, OR\"): the clock time is read\n"
         "                    in its zone, the chart cast for its sun's time\n"
         "  --ask-place       ask for the place of birth after the time of birth\n"
         "  --longitude DEG   a place by its longitude, east positive or as 74W, with\n"
         "                    --zone\n"
         "  --zone AREA/CITY  the clock's time zone (Asia/Shanghai), for --longitude or in\n"
         "                    place of the zone of the city named\n"
         "  --name NAME       the querent's first name; with --sex and --born the\n"
         "                    details are not asked for\n"
         "  --sex m|f         the querent's sex\n"
         "  --born YYYY-MM-DDTHH:MM  the date and time of birth, 1902 to 2099 (four-digit\n"
         "                    years; to 1990 with --legacy-almanac)\n"
         "  --format FORM     text, json or html: the whole chart on standard output,\n"
         "                    no questions, no key waits, no terminal needed\n"
         "  --encoding ENC    page files and destination files in ENC: cp437 (the\n"
         "                    default, '?' for what it lacks) or utf-8 (names as typed)\n"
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
         "With --format, text is the report of every screen (UTF-8, screens apart by\n"
         "form feeds), json one JSON object of the chart's figures, html one page that\n"
         "needs nothing else (the pillars with their Chinese characters, the wheel).\n"
         "DEST is a file, created or replaced, or a device, in any case and with or\n"
         "without a colon: PRN or LPT1 to LPT3 the printer, CON the screen, NUL nothing.\n"
         "\n"
         "Environment:\n"
         "HOROSCOPE_PRINTER is the print command for the printer, split on blanks and run\n"
         "without a shell (lp when it is not set).\n"
         "HOROSCOPE_DATA is the folder of the data files, in place of the installed one.\n"
         "TZDIR is the folder of the tz database (/usr/share/zoneinfo when it is not set).\n"
         "\n"
         "The data files (the sign texts, the compatibility charts and SIGNS/KEY.CHT) are\n"
         "looked for in the current folder first (as named, in upper or in lower case),\n"
         "then in $HOROSCOPE_DATA alone when it is set; otherwise in\n"
         "$XDG_DATA_HOME/horoscope (~/.local/share/horoscope when it is not set), in\n"
         "horoscope under each folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share),\n"
         "in the share/horoscope folder beside the bin/ folder of the program, then in\n" +
         InstalledDataDirectory() +
         "\n(names there matched without regard to case).\n"
         "\n"
         "Exit status: 0 after a normal end; 1 when input ends before the querent's\n"
         "details or the destination are given; 2 when an output file, device or page\n"
         "file cannot be opened or written; 64 for a command line that is not understood.\n"
         "\n"
         "The gazetteer of places is GeoNames' (geonames.org, CC BY 4.0) with names from\n"
         "Unicode CLDR (unicode.org, Unicode licence); time zones and summer time come\n"
         "from the system's tz database.\n"
         "\n"
         "See horoscope(1) or 'man horoscope' for the full manual.\n";
}

std::string VersionText() {
  return std::string("horoscope " HOROSCOPE_VERSION "\n") + common::kCopyrightAndLicence +
         "The gazetteer of places is drawn from GeoNames (https://www.geonames.org/),\n"
         "licensed under CC BY 4.0, as Debian's libgeonames ships it, and from Unicode\n"
         "CLDR (https://cldr.unicode.org/), under the Unicode licence: the names of the\n"
         "cities of time zones in every language and of countries in English.\n";
}

}  // namespace horoscope
