// The chart computation with the screen line that follows it.
#pragma once

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/compute.h"
#include "chart/solar_terms.h"
#include "place/birth_time.h"
#include "platform/stream.h"
#include "report/date.h"

namespace horoscope {

// COMPUTE with `months`, then the day-number line (DAYNUMBERPR) on `screen`.
void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen);
// The chart as the command line has it cast, then the day-number line: for the true solar time
// of `birth` when a place gives it, or the time typed; by the moon or, as `rule` says, by the
// solar terms, the birth's clock time then read in the zone of the place (with its summer
// time), or without a place in the almanac's time.
void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen,
                  const BirthTime* birth, const ChartRule& rule);
// The same chart without the line, for the forms that show it elsewhere or not at all.
void CastChartRecord(ChartRecord& chart, const Almanac& months, const BirthTime* birth,
                     const ChartRule& rule);

}  // namespace horoscope
