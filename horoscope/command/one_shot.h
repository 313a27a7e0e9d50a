// A chart from the command line alone: --name, --sex and --born with --format, no dialogue,
// no screens, no terminal. The rows of a table of births are charted the same way.
#pragma once

#include <optional>
#include <string>

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/solar_terms.h"
#include "command/birth_place.h"
#include "command/flow_settings.h"
#include "command/options.h"
#include "common/result.h"
#include "output/chart_forms.h"
#include "place/birth_time.h"
#include "platform/stream.h"

namespace horoscope {

// One birth charted: the record, the birth at its place when one is given, and the local date
// and time the chart is cast for ("YYYY-MM-DDTHH:MM").
struct CastChart {
  ChartRecord chart;
  std::optional<BirthTime> birth;
  std::string chartTime;
};

// The chart of `given` by `almanac` and `rule` (those of the run's FlowSettings), cast for the
// true solar time of `place` when it names one (not the dialogue's: nothing is asked). A clock
// time the zone skipped, or a true solar date the almanac does not reach, is refused with the
// reason, worded for the command line.
common::Result<CastChart, std::string> CastBirth(const QuerentDetails& given,
                                                 const PlaceSetting& place, AlmanacChoice almanac,
                                                 const ChartRule& rule);

// What the forms of a chart cast by `almanac` show beside the record. It points into `cast`,
// which must outlive it.
ChartIdentity IdentityOf(const CastChart& cast, const QuerentDetails& given, AlmanacChoice almanac);

// The chart of the querent the options give (options.querent and options.format must be
// set), in the form they ask for, cast by the almanac and rule of their settings (SettingsOf)
// as the flows cast it; or why the birth is refused (the command layer makes that status 64).
// What a report section would say on the screen (a missing data file) goes to `messages`.
common::Result<std::string, std::string> ChartForm(const Options& options,
                                                   const PlaceSetting& place,
                                                   OutputStream& messages);

}  // namespace horoscope
