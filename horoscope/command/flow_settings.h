// What the two flows of horoscope read from the command line, gathered once in main: which
// flow, where the printout goes, the almanac, how years are typed, the encoding of files, the
// place of birth, the rule of the chart and a querent given in full.
#pragma once

#include <optional>
#include <string>

#include "chart/almanac.h"
#include "chart/solar_terms.h"
#include "command/birth_place.h"
#include "command/options.h"
#include "command/querent.h"
#include "platform/stream.h"

namespace horoscope {

struct FlowSettings {
  bool menu = false;  // the command menu, not the fixed sequence of screens
  // Where the printout goes, a name as given (UTF-8). Empty: the quick flow prints nothing,
  // the menu asks for it.
  std::string destination;
  AlmanacChoice almanac = AlmanacChoice::kCalendar;
  YearDigits years = YearDigits::kTwo;
  Encoding encoding = Encoding::kCp437;  // of the page files and a destination file
  PlaceSetting place;                    // the place of birth, kNone for the clock time
  ChartRule rule;                        // by the moon, or by the solar terms
  std::optional<QuerentDetails> given;   // the querent the dialogue then does not ask for
};

// The settings `options` give, with the place of birth they settled to. A querent given on
// the command line has a four-digit year, and so the menu's later ones, unless the original
// almanac is in use.
FlowSettings SettingsOf(const Options& options, const PlaceSetting& place);

}  // namespace horoscope
