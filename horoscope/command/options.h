// The command line of horoscope.
#pragma once

#include <optional>
#include <string>

#include "command/querent.h"
#include "platform/stream.h"

namespace horoscope {

// What --format writes to standard output in place of the dialogue and the screens.
enum class ReportForm { kText, kJson, kHtml };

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
};

struct ParsedOptions {
  bool ok = false;
  Options options;
  std::string error;  // what was wrong, when not ok
};

// Reads argv[1] onward with getopt_long: "--print DEST" and "--print=DEST" ("--encoding NAME"
// and "--encoding=NAME" alike), a unique prefix of an option ("--men"), "--" to end the
// options. The first fault found is the error.
ParsedOptions ParseOptions(int argc, const char* const* argv);

// The synopsis line, "Usage: ...", ending with a line feed.
std::string Synopsis(const char* programName);

// The text of --help: the synopsis, what the program does, one line for each option, the
// destinations, the environment, where data files are looked for, the exit statuses and where
// the manual is. Lines of at most 80 columns, ending with a line feed.
std::string UsageText(const char* programName);

// The text of --version: the version and the licence.
std::string VersionText();

}  // namespace horoscope
