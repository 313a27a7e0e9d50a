/*
 * Turns the parsed options and the settled place into the one settings object that the flows read.
 */
#include "command/flow_settings.h"

namespace horoscope {

FlowSettings SettingsOf(const Options& options, const PlaceSetting& place) {
  FlowSettings settings;
  settings.menu = options.menu;
  settings.destination = options.print.value_or("");
  settings.almanac = options.legacyAlmanac ? AlmanacChoice::kLegacy : AlmanacChoice::kCalendar;
  // A given querent implies four-digit years only with the calendar almanac; with the legacy one,
  // and no --four-digit-years, the choice falls through to kTwoOriginal.
  const bool four = options.fourDigitYears || (options.querent && !options.legacyAlmanac);
  settings.years = four                   ? YearDigits::kFour
                   : options.legacyAlmanac ? YearDigits::kTwoOriginal
                                           : YearDigits::kTwo;
  settings.encoding = options.encoding;
  settings.place = place;
  settings.rule = {options.solarTerms,
                   options.dayStartsAt23 ? LateRat::kNextDay : LateRat::kSameDay};
  settings.given = options.querent;
  return settings;
}

}  // namespace horoscope
