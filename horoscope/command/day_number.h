// The screen line of every chart computation, and the computation with it.
#pragma once

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/solar_terms.h"
#include "platform/stream.h"

namespace horoscope {

// "\nDate of birth in days past 1 Jan 1900 is %d\n" for the chart's DAYS_DATE.
void DAYNUMBERPR(OutputStream& screen, const ChartRecord& chart);

// COMPUTE with `months` (or COMPUTE_SOLAR, as `rule` says), then the day-number line on
// `screen`.
void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen,
                  const ChartRule& rule = {});

}  // namespace horoscope
