// The screen line of every chart computation, and the computation with it.
#pragma once

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/compute.h"
#include "platform/stream.h"

namespace horoscope {

// "\nDate of birth in days past 1 Jan 1900 is %d\n" for the chart's DAYS_DATE.
void DAYNUMBERPR(OutputStream& screen, const ChartRecord& chart);

// COMPUTE with `months`, then the day-number line on `screen`.
void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen);
// The same for the date and hour `time` (the true solar time of a place of birth).
void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen,
                  const ChartTime& time);

}  // namespace horoscope
