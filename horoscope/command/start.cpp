#include "command/start.h"

#include <string>

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "command/banner.h"
#include "command/menu_flow.h"
#include "command/quick_flow.h"

namespace horoscope {

int MAIN(const Options& options, Input& input, Screen& screen, const PlaceSetting& place) {
  screen.Clear();
  BANNER(screen);
  // --menu chooses the command menu; --print names the destination, which the menu then does
  // not ask for.
  const int QUICK = options.menu ? 0 : 1;
  const std::string OPFNAME = options.print.value_or("");
  ChartRecord chart;
  const Almanac& months =
      MONTHS(options.legacyAlmanac ? AlmanacChoice::kLegacy : AlmanacChoice::kCalendar);
  // A date given with --born has four digits, and so have the menu's later ones, unless the
  // original almanac is in use.
  const bool four = options.fourDigitYears || (options.querent && !options.legacyAlmanac);
  const YearDigits years = four                   ? YearDigits::kFour
                           : options.legacyAlmanac ? YearDigits::kTwoOriginal
                                                   : YearDigits::kTwo;
  const QuerentDetails* given = options.querent ? &*options.querent : nullptr;
  const ChartRule rule{options.solarTerms,
                       options.dayStartsAt23 ? LateRat::kNextDay : LateRat::kSameDay};
  if (QUICK != 0) {
    return QuickFlow(chart, input, screen, OPFNAME, months, years, options.encoding, place, rule,
                     given);
  }
  return MenuFlow(chart, input, screen, OPFNAME, months, years, options.encoding, place, rule,
                  given);
}

}  // namespace horoscope
