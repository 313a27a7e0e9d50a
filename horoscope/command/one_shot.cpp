#include "command/one_shot.h"

#include <cstdio>
#include <optional>

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/compute.h"
#include "command/day_number.h"
#include "command/exit_status.h"
#include "command/querent.h"
#include "output/chart_forms.h"

namespace horoscope {

namespace {

// "1970-07-20T08:15".
std::string IsoMinute(const CivilTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return text;
}

}  // namespace

ChartFormResult ChartForm(const Options& options, const PlaceSetting& place,
                          OutputStream& messages) {
  ChartFormResult result;
  const QuerentDetails& given = *options.querent;
  ChartRecord chart;
  GivenQuerent(chart, given);

  // The birth at its place: the clock time read in the zone, the true solar time there.
  std::optional<BirthTime> birth;
  if (place.source != PlaceSetting::Source::kNone) {
    const common::Result<BirthTime, BirthTimeError> r =
        ResolveBirthTime(place.place, ClockTimeOf(chart));
    if (!r && r.error().fault == BirthTimeError::Fault::kSkipped) {
      result.status = kExitUsage;
      result.error = "--born: that night the clocks of " + place.place.zone +
                     " went forward from " + r.error().skippedFrom + " to " + r.error().skippedTo +
                     ": " + given.born.substr(11) + " never showed there";
      return result;
    }
    if (!r) {
      result.status = kExitUsage;
      result.error = "the time zone " + place.place.zone + " cannot be read";
      return result;
    }
    const CivilTime& sun = r->trueSolar;
    const int last = options.legacyAlmanac ? 1990 : 2099;
    if (!((sun.year > 1901 || (sun.year == 1901 && sun.month == 12 && sun.day == 31)) &&
          sun.year <= last)) {
      result.status = kExitUsage;
      result.error = "--born: by the sun of that place the birth falls on " + IsoMinute(sun) +
                     ", a day the almanac does not reach";
      return result;
    }
    birth = *r;
  }
  const BirthTime* at = birth ? &*birth : nullptr;
  // Computed as the flows compute it; the day-number line goes with the text form's first
  // screen, not here.
  const ChartRule rule{options.solarTerms,
                       options.dayStartsAt23 ? LateRat::kNextDay : LateRat::kSameDay};
  MemoryStream dayNumberLine;
  ComputeChart(chart,
               MONTHS(options.legacyAlmanac ? AlmanacChoice::kLegacy : AlmanacChoice::kCalendar),
               dayNumberLine, at, rule);

  ChartIdentity identity;
  identity.name = chart.QUERENT_NAME_UTF8;  // as the dialogue keeps a typed name
  identity.born = given.born;
  identity.chartTime = at ? IsoMinute(at->trueSolar) : given.born;
  identity.legacyAlmanac = options.legacyAlmanac;
  identity.birth = at;
  switch (*options.format) {
    case ReportForm::kText:
      result.text = ChartText(chart, at, messages);
      break;
    case ReportForm::kJson:
      result.text = ChartJson(chart, identity);
      break;
    case ReportForm::kHtml:
      result.text = ChartHtml(chart, identity, messages);
      break;
  }
  return result;
}

}  // namespace horoscope
