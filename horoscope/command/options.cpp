/*
 * Reads the command line into Options, or returns the message that refuses it. ParseOptions takes
 * the words one by one, with a reader for each value that has a syntax of its own, and gathers the
 * querent apart until name, sex and birth are all there. Only then does CheckCombination judge the
 * options against each other, so their order on the line does not matter. The readers and the two
 * smaller checks stand outside the unnamed namespaces and can be called on their own. The help,
 * synopsis and version texts are built at the end.
 */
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

using common::QuotedValue;
using Refusal = common::Unexpected<std::string>;

// Changes ASCII letters only and does not depend on the locale, so the bytes of other UTF-8
// characters pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A number of one or two decimal digits (`least` 2 for exactly two, 4 for the year's four) at
// the start of `text`, taken off it; nothing, and `text` left alone, when there is none.
std::optional<int> TakeNumber(std::string_view& text, size_t least, size_t most) {
  // With least 1 and most 2, "07-20" gives 7 and leaves "-20", while "123" gives 12 and leaves "3"
  // for the next step to refuse. The callers ask for four digits at most, so the value cannot
  // overflow.
  size_t n = 0;
  int value = 0;
  while (n < text.size() && n < most && text[n] >= '0' && text[n] <= '9') {
    value = 10 * value + (text[n] - '0');
    ++n;
  }
  // Returns before anything is removed, which is what leaves the text alone on a failure.
  if (n < least) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

// Takes one character if it is among those allowed, so "T " means a T or a blank, not both. On a
// failure the text stays as it was.
bool TakeSeparator(std::string_view& text, std::string_view allowed) {
  if (text.empty() || allowed.find(text.front()) == std::string_view::npos) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

// Works in two passes: the shape of the text first, then the ranges. A value such as month 13
// therefore gets a message of its own instead of the general one about the format.
common::Result<BornAt, std::string> ReadBorn(std::string_view text) {
  std::string_view rest = text;
  // The initial 0 belongs to the seconds alone; the other five start empty.
  std::optional<int> year, month, day, hour, minute, second = 0;  // the seconds may be left out
  // Each step eats its part of the rest, so the order of the chain is the format itself. What is
  // tested is whether a number was found, not its value, so minute 00 passes. "1970-7-20 8:5" is
  // read as 1970, 7, 20, 8 and 5, and the last test refuses anything left over.
  const bool read =
      (year = TakeNumber(rest, 4, 4)) && TakeSeparator(rest, "-") &&
      (month = TakeNumber(rest, 1, 2)) && TakeSeparator(rest, "-") &&
      (day = TakeNumber(rest, 1, 2)) && TakeSeparator(rest, "T ") &&
      (hour = TakeNumber(rest, 1, 2)) && TakeSeparator(rest, ":") &&
      (minute = TakeNumber(rest, 1, 2)) &&
      (rest.empty() || (TakeSeparator(rest, ":") && (second = TakeNumber(rest, 1, 2)))) &&
      rest.empty();
  if (!read) {
    return Refusal{
        "--born takes the date and time of birth as YYYY-MM-DDTHH:MM (1970-07-20T08:15)"};
  }
  // A successful read has filled all six, so they can be dereferenced here and not earlier.
  const BornAt at{*year, *month, *day, *hour, *minute, *second};
  if (at.year < 1902 || at.year > 2099) return Refusal{"--born: the years served are 1902 to 2099"};
  if (at.month < 1 || at.month > 12) {
    return Refusal{"--born: there is no month " + std::to_string(at.month)};
  }
  // The month has to be checked before this line because it is the index into the table. February
  // gets its extra day here: 29 February is taken in 2000 and refused in 1970.
  const int length = MONTH_LENGTH[at.month - 1] + (at.month == 2 && IsLeapYear(at.year) ? 1 : 0);
  if (at.day < 1 || at.day > length) {
    return Refusal{"--born: month " + std::to_string(at.month) + " of " + std::to_string(at.year) +
                   " has no day " + std::to_string(at.day)};
  }
  // Neither number can be negative, since a sign is no digit to TakeNumber; only the upper ends
  // need a test.
  if (at.hour > 23 || at.minute > 59) {
    return Refusal{"--born: the time is hours 00-23 and minutes 00-59"};
  }
  // A leap second written as 60 is refused too.
  if (at.second > 59) return Refusal{"--born: the seconds are 00-59"};
  return at;
}

// Blanks before the name are dropped, while those inside or after it stay. A name of blanks alone
// counts as none.
common::Result<std::string, std::string> ReadName(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return Refusal{"--name needs a name"};
  // Counts characters, not bytes: "José" with a single é takes five bytes and counts as four. The
  // position moves on by the number of bytes DecodeUtf8 reports.
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); ++characters) {
    char32_t c = 0;
    at += common::DecodeUtf8(text.substr(at), c);
    if (c == common::kNotUtf8) return Refusal{"--name: the name is not UTF-8 text"};
    // Covers the control codes below the blank, DEL, and the second control range from 0x80 to
    // 0x9F, which UTF-8 writes in two bytes.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      return Refusal{"--name: a name cannot hold control characters"};
    }
  }
  // Tested after the loop, so a long name that also holds a bad byte is refused for the byte.
  if (characters > static_cast<size_t>(kLineBufferSize - 1)) {
    return Refusal{"--name: a name has at most " + std::to_string(kLineBufferSize - 1) +
                   " characters"};
  }
  return std::string(text);
}

// Takes any beginning of the two words in either case, so "M", "fem" and "Female" pass, but
// "males" is longer than its word and fails. The words differ in their first letter, so no
// beginning fits both, and the result is 'm' or 'f'.
common::Result<char, std::string> ReadSex(std::string_view text) {
  for (std::string_view word : {std::string_view("male"), std::string_view("female")}) {
    // An empty text would count as a beginning of every word, so it is ruled out here.
    bool beginning = !text.empty() && text.size() <= word.size();
    for (size_t i = 0; beginning && i < text.size(); ++i) beginning = Lower(text[i]) == word[i];
    if (beginning) return word[0];
  }
  return Refusal{"--sex takes m or f"};
}

common::Result<double, std::string> ReadLongitude(std::string_view text) {
  // Kept whole for the message, since the letter and the plus are cut off the working copy.
  const std::string_view given = text;
  double sign = 1;
  bool read = true;
  if (!text.empty() &&
      (text.back() == 'E' || text.back() == 'e' || text.back() == 'W' || text.back() == 'w')) {
    // West is negative: "74W" becomes -74 and "74E" becomes 74.
    sign = (text.back() == 'W' || text.back() == 'w') ? -1 : 1;
    text.remove_suffix(1);
    // A sign and a letter together are refused, because "-74W" would state the direction twice.
    read = !text.starts_with("-") && !text.starts_with("+");
  }
  // from_chars does not accept a leading plus, so it is taken off by hand.
  if (text.starts_with("+")) text.remove_prefix(1);
  double degrees = 0;
  // from_chars ignores the locale, so the decimal mark is always a point. It stops at the first
  // character it cannot use; comparing the end below refuses "74x". It also reads "nan", which no
  // comparison with 180 would catch, hence the test for a finite number.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), degrees);
  if (!read || text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(degrees) || std::fabs(degrees) > 180) {
    return Refusal{"--longitude " + QuotedValue(given) +
                   ": not a longitude (degrees from -180 to 180, east positive, or followed by "
                   "E or W)"};
  }
  return sign * degrees;
}

// Keeps the text as it was typed beside the numbers, for the forms that show the birth as given.
// The name and the sex are left as they are.
void SetBorn(QuerentDetails& details, const BornAt& born, std::string_view given) {
  details.year = born.year;
  details.month = born.month;
  details.day = born.day;
  details.hour = born.hour;
  details.minute = born.minute;
  details.second = born.second;
  details.born = std::string(given);
}

// Meant for a querent of whom at least one detail was given: with none at all it would report
// --name as missing.
common::StatusOf<std::string> CheckQuerentDetails(bool named, bool sexed, bool dated, int year,
                                                  bool legacyAlmanac) {
  // Names only the first one missing, in the order name, sex, birth.
  const char* missing = !named ? "--name" : !sexed ? "--sex" : !dated ? "--born" : nullptr;
  if (missing) {
    return std::string("--name, --sex and --born go together: ") + missing + " is missing";
  }
  // Only the upper end is tested here; ReadBorn has its own lower limit of 1902.
  if (legacyAlmanac && year > 1990) {
    return std::string("--born: the original almanac (--legacy-almanac) ends in 1990");
  }
  return common::Ok();
}

common::StatusOf<std::string> CheckPlaceSources(const Options& options) {
  // Counts the sources so that any two of them clash, whichever they are. The zone is no source of
  // its own: it goes with a longitude or replaces the zone of a named place.
  const int placeSources =
      (options.place ? 1 : 0) + (options.askPlace ? 1 : 0) + (options.longitude ? 1 : 0);
  if (placeSources > 1) {
    return std::string(
        "--place, --ask-place and --longitude each give the place: only one of them");
  }
  if (options.longitude && !options.zone) {
    return std::string(
        "--longitude needs --zone, the time zone the clock time of the birth was in");
  }
  // A zone alone says how to read the clock but not where the sun stood, so it is refused without
  // a source.
  if (options.zone && placeSources == 0) {
    return std::string("--zone needs a place: --place, --ask-place or --longitude");
  }
  return common::Ok();
}

namespace {

// The options horoscope takes. A new option is one entry here and one case in ParseOptions.
enum OptionId : int {
  // The id of --help is its short letter. The others count up from 256, beyond the value of any
  // one-byte character, so none can be taken for a letter.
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
  kBirths,
};

// The flag tells whether the option takes a value. It has to agree with the option's case in
// ParseOptions, which either reads item.value or ignores it.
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
    {"births", true, kBirths},
};

// The encoding an --encoding value names, in any case: cp437 (also 437), or utf-8 (also utf8).
std::optional<Encoding> EncodingNamed(std::string_view name) {
  // Lowered as a copy, so the caller can still quote the name as it was typed when nothing
  // matches.
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "cp437" || lower == "437") return Encoding::kCp437;
  if (lower == "utf-8" || lower == "utf8") return Encoding::kUtf8;
  return std::nullopt;
}

// Takes the value of --name, --sex, --born or --format.
common::StatusOf<std::string> ReadDetail(const common::CommandLineItem& item, QuerentDetails& given,
                                         Options& options) {
  const std::string_view value = item.value;
  // Any id but the first three is taken for --format, here and in the switch below, so the
  // function must be called for these four alone.
  const char* name = item.id == kName   ? "--name"
                     : item.id == kSex  ? "--sex"
                     : item.id == kBorn ? "--born"
                                        : "--format";
  // Covers an option with no value at all. An empty one, as in --name=, goes on to its reader,
  // which refuses it with its own message.
  if (item.kind == common::CommandLineItem::Kind::kMissingValue) {
    return std::string("option ") + name + " needs a value";
  }
  switch (item.id) {
    case kName: {
      common::Result<std::string, std::string> typed = ReadName(value);
      if (!typed) return typed.error();
      // Stored only after the reader accepted it. A repeated option simply overwrites the earlier
      // value, so the last one counts.
      given.name = std::move(*typed);
      return common::Ok();
    }
    case kSex: {
      const common::Result<char, std::string> sex = ReadSex(value);
      if (!sex) return sex.error();
      given.sex = *sex;
      return common::Ok();
    }
    case kBorn: {
      const common::Result<BornAt, std::string> born = ReadBorn(value);
      if (!born) return born.error();
      SetBorn(given, *born, value);
      return common::Ok();
    }
    default:
      // Compared exactly, so "JSON" is refused, unlike the values of --encoding and --sex.
      if (value == "text") {
        options.format = ReportForm::kText;
      } else if (value == "json") {
        options.format = ReportForm::kJson;
      } else if (value == "html") {
        options.format = ReportForm::kHtml;
      } else if (value == "csv") {
        options.format = ReportForm::kCsv;
      } else {
        return std::string("--format takes text, json, html or csv");
      }
      return common::Ok();
  }
}

// What the options given together ask for, checked after the whole line is read.
common::StatusOf<std::string> CheckCombination(const Options& options, bool named, bool sexed,
                                               bool dated) {
  if (options.legacyAlmanac && options.fourDigitYears) {
    return std::string(
        "--four-digit-years cannot be used with --legacy-almanac: the original almanac ends "
        "in 1990");
  }
  if (options.solarTerms && options.legacyAlmanac) {
    return std::string(
        "--solar-terms cannot be used with --legacy-almanac: the original charts follow the "
        "moon");
  }
  // The hour is refused rather than ignored, since the moon's chart takes no such rule.
  if (options.dayStartsAt23 && !options.solarTerms) {
    return std::string("--day-starts-at-23 needs --solar-terms");
  }
  // This branch returns by itself, before the checks on places and querents. That is why --zone
  // may stand alone with --births, although it needs a place anywhere else.
  if (options.births) {
    // Each row gives its own querent and place; the run gives the rule and a default zone.
    if (named || sexed || dated) {
      return std::string(
          "--births takes the querents from its table: --name, --sex and --born cannot be "
          "used with it");
    }
    if (options.place || options.askPlace || options.longitude) {
      // Names the first of the three that was given, in the same order as the test above.
      return std::string(
                 "--births takes the place of each birth from its table (place, "
                 "longitude, zone): ") +
             (options.place      ? "--place"
              : options.askPlace ? "--ask-place"
                                 : "--longitude") +
             " cannot be used with it";
    }
    if (options.menu || options.print) {
      return std::string(
                 "--births writes the charts to standard output: it cannot be used "
                 "with ") +
             (options.menu ? "--menu" : "--print");
    }
    // A format that was not given differs from both and is refused here as well.
    if (options.format != ReportForm::kJson && options.format != ReportForm::kCsv) {
      return std::string("--births needs --format json or --format csv");
    }
    return common::Ok();
  }
  if (common::StatusOf<std::string> place = CheckPlaceSources(options); !place) return place;
  // Comes after the branch for --births, so csv can only get this far without a table.
  if (options.format == ReportForm::kCsv) {
    return std::string("--format csv writes a table of births: it needs --births");
  }
  // One detail is enough to require the other two; with none the dialogue asks for them.
  if (named || sexed || dated) {
    // The year is 0 when the querent is incomplete. It is not looked at then, because the missing
    // detail is reported first.
    common::StatusOf<std::string> details = CheckQuerentDetails(
        named, sexed, dated, options.querent ? options.querent->year : 0, options.legacyAlmanac);
    if (!details) return details;
  }
  if (options.format) {
    // An incomplete querent was refused above, so this catches a line that gives no detail at all.
    if (!options.querent) {
      return std::string("--format needs the querent's details: --name, --sex and --born");
    }
    if (options.menu || options.print) {
      return "--format writes the chart to standard output: it cannot be used with " +
             std::string(options.menu ? "--menu" : "--print");
    }
    // --ask-place needs a dialogue, and a chart written by --format has none.
    if (options.askPlace) {
      return std::string(
          "--format asks nothing: give the place with --place, or --longitude and --zone");
    }
  }
  return common::Ok();
}

}  // namespace

// Stops at the first word it cannot accept, so one message is returned even when several words are
// wrong.
common::Result<Options, std::string> ParseOptions(int argc, const char* const* argv) {
  using Kind = common::CommandLineItem::Kind;
  Options options;
  // Filled apart from the options, so that options.querent is either complete or absent.
  QuerentDetails given;
  bool named = false, sexed = false, dated = false;
  for (const common::CommandLineItem& item : common::ReadCommandLine(argc, argv, kOptions)) {
    // The first switch sorts out the words that are no known option. Only an option, or one
    // lacking its value, goes on to the second switch, where the id is meaningful.
    switch (item.kind) {
      case Kind::kOption:
        break;
      case Kind::kOperand:
        // A word with a leading dash is called an unknown option, unless it came after "--", where
        // it is an ordinary argument.
        return Refusal{std::string(item.word.starts_with("-") && !item.afterDoubleDash
                                       ? "unknown option "
                                       : "unexpected argument ") +
                       QuotedValue(item.word)};
      case Kind::kUnknown:
        return Refusal{"unknown option " + QuotedValue(item.word)};
      case Kind::kUnwantedValue:
        return Refusal{common::UnwantedValueMessage(item, kOptions)};
      case Kind::kAmbiguous:
        return Refusal{common::AmbiguousOptionMessage(item)};
      case Kind::kMissingValue:  // the option's case tells why it needs one
        break;
    }
    switch (item.id) {
      case kHelp:
        // Only noted here and the reading goes on, so "--help --menux" is still refused for its
        // second word.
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
        // An absent value and an empty one are caught by the same test, as in the cases below that
        // check for an empty value.
        if (item.value.empty()) return Refusal{"option --print needs a destination"};
        options.print = item.value;
        break;
      case kName:
      case kSex:
      case kBorn:
      case kFormat:
        if (common::StatusOf<std::string> read = ReadDetail(item, given, options); !read) {
          return Refusal{read.error()};
        }
        // Set only once the value was accepted. --format shares the case but matches none of the
        // three ids, so it leaves the flags alone.
        named = named || item.id == kName;
        sexed = sexed || item.id == kSex;
        dated = dated || item.id == kBorn;
        break;
      case kPlace:
        if (item.value.empty()) return Refusal{"option --place needs the name of a place"};
        options.place = item.value;
        break;
      case kAskPlace:
        options.askPlace = true;
        break;
      case kLongitude: {
        // Tested before ReadLongitude, whose message would otherwise quote an empty value.
        if (item.value.empty()) return Refusal{"option --longitude needs a number of degrees"};
        const common::Result<double, std::string> degrees = ReadLongitude(item.value);
        if (!degrees) return Refusal{degrees.error()};
        options.longitude = *degrees;
        break;
      }
      case kZone:
        // Only emptiness is checked at this point; whether the zone exists is not settled while
        // the line is being read.
        if (item.value.empty()) {
          return Refusal{"option --zone needs a time zone such as Asia/Shanghai"};
        }
        options.zone = item.value;
        break;
      case kEncoding: {
        if (item.value.empty()) return Refusal{"option --encoding needs cp437 or utf-8"};
        const std::optional<Encoding> encoding = EncodingNamed(item.value);
        if (!encoding) {
          return Refusal{"unknown encoding " + QuotedValue(item.value) + " (cp437 or utf-8)"};
        }
        options.encoding = *encoding;
        break;
      }
      case kBirths:
        if (item.value.empty()) {
          return Refusal{"option --births needs a file, or - for standard input"};
        }
        // The name is kept as given, "-" included, and nothing is opened yet.
        options.births = item.value;
        break;
    }
  }
  // Has to come before the combination check, which reads the year from options.querent and
  // refuses --format without it.
  if (named && sexed && dated) options.querent = given;
  if (common::StatusOf<std::string> together = CheckCombination(options, named, sexed, dated);
      !together) {
    return Refusal{together.error()};
  }
  return options;
}

// Ends with a newline, so that the help text, or the hint after an error, can follow directly. The
// program name is put into each of the four usage lines.
std::string Synopsis(const char* programName) {
  return std::string("Usage: ") + programName +
         " [--menu] [--print DEST] [--legacy-almanac | --four-digit-years]\n"
         "         [--place NAME | --ask-place | --longitude DEG] [--zone AREA/CITY]\n"
         "         [--encoding ENC] [--solar-terms [--day-starts-at-23]]\n"
         "       " +
         programName +
         " --name NAME --sex m|f --born YYYY-MM-DDTHH:MM [--format FORM]\n"
         "       " +
         programName +
         " --births FILE --format json|csv [--solar-terms] [--zone ZONE]\n"
         "       " +
         programName + " --help | --version\n";
}

// Begins with the same synopsis that a refused line shows, so the two cannot drift apart. The
// installed data folder is asked for at run time and set into the text, while the rest is fixed
// and has to be kept in step with kOptions and the exit statuses by hand.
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
         "  --sex m|f         the querent's sex (also male or female, in any case)\n"
         "  --born YYYY-MM-DDTHH:MM  the date and time of birth, 1902 to 2099 (four-digit\n"
         "                    years; to 1990 with --legacy-almanac); a blank may stand\n"
         "                    for the T, seconds follow, leading zeros may go\n"
         "  --format FORM     text, json or html: the whole chart on standard output,\n"
         "                    no questions, no key waits, no terminal needed\n"
         "  --births FILE     chart each birth of a table (- for standard input): CSV\n"
         "                    with a header (name, sex, born, and place, longitude,\n"
         "                    zone), or JSON Lines; --format json or csv\n"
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
         "With --births, json is one such object a line (JSON Lines), csv a header and\n"
         "a row of the main figures a birth; a row that cannot be charted gives its line\n"
         "and why, in its place, and the others go on.\n"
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
         "file cannot be opened or written; 64 for a command line that is not understood;\n"
         "65 when a row of a table of births could not be charted; 66 when the table\n"
         "cannot be read; 71 when the terminal cannot be taken over.\n"
         "\n"
         "The gazetteer of places is GeoNames' (geonames.org, CC BY 4.0) with names from\n"
         "Unicode CLDR (unicode.org, Unicode licence); time zones and summer time come\n"
         "from the system's tz database.\n"
         "\n"
         "See horoscope(1) or 'man horoscope' for the full manual.\n";
}

std::string VersionText() {
  // HOROSCOPE_VERSION is joined to its neighbours by the compiler, so it must be defined as a
  // string literal or the file does not compile.
  return std::string("horoscope " HOROSCOPE_VERSION "\n") + common::kCopyrightAndLicence +
         "The gazetteer of places is drawn from GeoNames (https://www.geonames.org/),\n"
         "licensed under CC BY 4.0, as Debian's libgeonames ships it, and from Unicode\n"
         "CLDR (https://cldr.unicode.org/), under the Unicode licence: the names of the\n"
         "cities of time zones in every language and of countries in English.\n";
}

}  // namespace horoscope
