// What the patterns among the stems and among the branches of the four pillars mean.
#pragma once

#include "chart/chart_record.h"
#include "platform/stream.h"

namespace horoscope {

void INTERPILLARS(OutputStream& OUTFILE, const ChartRecord& chart);

}  // namespace horoscope
