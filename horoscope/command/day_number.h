// The chart computation with the screen line that follows it.
#pragma once

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "platform/stream.h"
#include "report/date.h"

namespace horoscope {

// COMPUTE with `months`, then the day-number line (DAYNUMBERPR) on `screen`.
void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen);

}  // namespace horoscope
