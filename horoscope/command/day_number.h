// The chart computation with the screen line that follows it.
#pragma once

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/compute.h"
#include "platform/stream.h"
#include "report/date.h"

namespace horoscope {

// COMPUTE with `months`, then the day-number line (DAYNUMBERPR) on `screen`.
void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen);
// The same for the date and hour `time` (the true solar time of a place of birth).
void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen,
                  const ChartTime& time);

}  // namespace horoscope
