// The command line of horoscope.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "command/querent.h"
#include "common/result.h"
#include "platform/stream.h"

namespace horoscope {

// What --format writes to standard output in place of the dialogue and the screens: text,
// JSON and the page for one chart; JSON Lines and CSV (kCsv) for a table of births.
enum class ReportForm { kText, kJson, kHtml, kCsv };

struct Options {
  bool help = false;                 // --help: the usage text on standard output, then exit 0
  bool version = false;              // --version: version and licence, then exit 0
  bool legacyAlmanac = false;        // --legacy-almanac: the original program's almanac figures
  bool fourDigitYears = false;       // --four-digit-years: dd/mm/yyyy, births 1902 to 2099
  bool menu = false;                 // --menu: the command menu instead of the fixed sequence
  bool solarTerms = false;           // --solar-terms: the chart by the solar terms
  bool dayStartsAt23 = false;        // --day-starts-at-23: with it, the day pillar from 23:00
  std::optional<std::string> print;  // --print DEST: where the closing printout goes
  // --encoding cp437|utf-8: what the page files and destination files are written in
  Encoding encoding = Encoding::kCp437;
  // The place of birth, its zone and the true solar time.
  std::optional<std::string> place;  // --place NAME: a city of the gazetteer
  bool askPlace = false;             // --ask-place: the dialogue asks for the place
  std::optional<double> longitude;   // --longitude DEG: a place by its longitude (east positive)
  std::optional<std::string> zone;   // --zone AREA/CITY: the place's time zone
  // --name NAME --sex m|f --born YYYY-MM-DDTHH:MM, all three or none: the querent's details,
  // which the dialogue then does not ask for.
  std::optional<QuerentDetails> querent;
  std::optional<ReportForm> format;  // --format text|json|html: the chart on standard output
  // --births FILE ("-" for standard input): a table of births, each charted with these
  // options, in the form --format json or csv names.
  std::optional<std::string> births;
};

// Reads argv[1] onward with getopt_long: "--print DEST" and "--print=DEST" ("--encoding NAME"
// and "--encoding=NAME" alike), a unique prefix of an option ("--men"), "--" to end the
// options. The options, or the first fault found, worded for the user.
common::Result<Options, std::string> ParseOptions(int argc, const char* const* argv);

// The readers of the querent's details, for the command line and for the rows of a table of
// births alike; a refusal is worded as for the option.
//
// --name: leading blanks dropped, UTF-8 without control characters, at most 81 characters.
common::Result<std::string, std::string> ReadName(std::string_view text);
// --sex: m or f, or male or female, in any case (a beginning of either word will do, as the
// dialogue takes the first letter); 'm' or 'f'.
common::Result<char, std::string> ReadSex(std::string_view text);
// --born: "YYYY-MM-DDTHH:MM" of 1902 to 2099, also with a blank for the T, with seconds
// (":SS") and without leading zeros after the year ("1970-7-20 8:15").
struct BornAt {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
common::Result<BornAt, std::string> ReadBorn(std::string_view text);
// The querent's date and time of birth as `born`, and the text `given` it was read from.
void SetBorn(QuerentDetails& details, const BornAt& born, std::string_view given);
// --longitude: degrees, east positive ("91.1", "-74.006"), or with E or W after them ("74W").
common::Result<double, std::string> ReadLongitude(std::string_view text);

// Whether the sources of the place in `options` go together: one of --place, --ask-place and
// --longitude, --longitude with a --zone, a --zone with a place.
common::StatusOf<std::string> CheckPlaceSources(const Options& options);

// Whether the querent's details given (the name, the sex, the date and time of birth, with the
// year of birth) can be charted: all three are there, and the original almanac reaches the year.
common::StatusOf<std::string> CheckQuerentDetails(bool named, bool sexed, bool dated, int year,
                                                  bool legacyAlmanac);

// The synopsis line, "Usage: ...", ending with a line feed.
std::string Synopsis(const char* programName);

// The text of --help: the synopsis, what the program does, one line for each option, the
// destinations, the environment, where data files are looked for, the exit statuses and where
// the manual is. Lines of at most 80 columns, ending with a line feed.
std::string UsageText(const char* programName);

// The text of --version: the version and the licence.
std::string VersionText();

}  // namespace horoscope
