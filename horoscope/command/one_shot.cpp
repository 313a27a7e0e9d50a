/*
 * Charts one birth with no dialogue and returns its report as a string. CastBirth fills the
 * record, moves the birth to the true solar time when a place is named, and computes; IdentityOf
 * gathers what the forms show beside the record; ChartForm runs both and picks the form. Refusals
 * travel back as worded text for the caller to print.
 */
#include "command/one_shot.h"

#include <optional>

#include "chart/almanac.h"
#include "chart/compute.h"
#include "command/day_number.h"
#include "command/querent.h"

namespace horoscope {

namespace {

using Refusal = common::Unexpected<std::string>;

// "1970-07-20T08:15" (a table of births writes one a row: no printf).
std::string IsoMinute(const CivilTime& t) {
  // The template already holds the separators, so only the digit positions are overwritten.
  std::string text = "0000-00-00T00:00";
  const auto digits = [&text](size_t at, int n, int width) {
    // Fills the field from its last digit to its first: 7 in width 2 writes '7', then '0'. A
    // shorter number thus gets leading zeros, and digits beyond the width are dropped.
    for (size_t i = at + static_cast<size_t>(width); i-- > at; n /= 10) {
      text[i] = static_cast<char>('0' + n % 10);
    }
  };
  digits(0, t.year, 4);
  digits(5, t.month, 2);
  digits(8, t.day, 2);
  digits(11, t.hour, 2);
  digits(14, t.minute, 2);
  return text;
}

}  // namespace

common::Result<CastChart, std::string> CastBirth(const QuerentDetails& given,
                                                 const PlaceSetting& place, AlmanacChoice almanac,
                                                 const ChartRule& rule) {
  CastChart cast;
  ChartRecord& chart = cast.chart;
  GivenQuerent(chart, given);

  // The birth at its place: the clock time (to the second given) read in the zone, the true
  // solar time there.
  if (place.source != PlaceSetting::Source::kNone) {
    const CivilTime clock{given.year, given.month,  given.day,
                          given.hour, given.minute, given.second};
    const common::Result<BirthTime, BirthTimeError> r = ResolveBirthTime(place.place, clock);
    // The skipped hour is told apart first because its error carries the two clock readings for
    // the message; whatever other fault is left is reported as an unreadable zone.
    if (!r && r.error().fault == BirthTimeError::Fault::kSkipped) {
      return Refusal{"--born: that night the clocks of " + place.place.zone +
                     " went forward from " + r.error().skippedFrom + " to " +
                     r.error().skippedTo + ": " + ClockText(clock).substr(0, 5) +
                     " never showed there"};
    }
    if (!r) return Refusal{"the time zone " + place.place.zone + " cannot be read"};
    const CivilTime& sun = r->trueSolar;
    // The solar date is tested, not the typed one, since the shift can cross midnight: a birth
    // late on 31 December 2099 may fall on 1 January 2100.
    if (!InAlmanac(sun, almanac == AlmanacChoice::kLegacy ? 1990 : 2099)) {
      return Refusal{"--born: by the sun of that place the birth falls on " + IsoMinute(sun) +
                     ", a day the almanac does not reach"};
    }
    cast.birth = *r;
  }
  // Points into the local cast, so it serves only until the return; null stands for a birth
  // without a place.
  const BirthTime* at = cast.birth ? &*cast.birth : nullptr;
  // Computed as the flows compute it; the day-number line goes with the text form's first
  // screen, not here.
  CastChartRecord(chart, MONTHS(almanac), at, rule);
  // With a place the chart's time is the solar one, otherwise the clock time as given. The seconds
  // can be 0 here because the text stops at the minute.
  cast.chartTime =
      at ? IsoMinute(at->trueSolar)
         : IsoMinute({given.year, given.month, given.day, given.hour, given.minute, 0});
  return cast;
}

ChartIdentity IdentityOf(const CastChart& cast, const QuerentDetails& given,
                         AlmanacChoice almanac) {
  ChartIdentity identity;
  identity.name = cast.chart.QUERENT_NAME_UTF8;  // as the dialogue keeps a typed name
  identity.born = given.born;
  identity.chartTime = cast.chartTime;
  identity.legacyAlmanac = almanac == AlmanacChoice::kLegacy;
  identity.birth = cast.birth ? &*cast.birth : nullptr;
  return identity;
}

common::Result<std::string, std::string> ChartForm(const Options& options,
                                                   const PlaceSetting& place,
                                                   OutputStream& messages) {
  const FlowSettings settings = SettingsOf(options, place);
  // Requires a querent in the options: the optional is dereferenced without a test.
  const QuerentDetails& given = *settings.given;
  common::Result<CastChart, std::string> cast =
      CastBirth(given, settings.place, settings.almanac, settings.rule);
  if (!cast) return Refusal{cast.error()};
  const ChartRecord& chart = cast->chart;
  // Holds a pointer into the local cast, which lives until the form has been built as a string.
  const ChartIdentity identity = IdentityOf(*cast, given, settings.almanac);
  switch (*options.format) {
    case ReportForm::kText:
      return ChartText(chart, identity.birth, messages);
    case ReportForm::kJson:
      return ChartJson(chart, identity);
    case ReportForm::kHtml:
      return ChartHtml(chart, identity, messages);
    case ReportForm::kCsv:  // a table of births only: the command line refuses it alone
      break;
  }
  // Reached for csv, which has no form for a single chart.
  return Refusal{"--format csv writes a table of births: it needs --births"};
}

}  // namespace horoscope
