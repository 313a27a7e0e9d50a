// The Wheel of Fortune drawn as five boxes in a pentagon, one per stage of life.
#pragma once

#include "chart/chart_record.h"
#include "platform/stream.h"

namespace horoscope {

// `AGE` is the wheel to draw (every caller passes the chart's `AGES`); the orientation comes
// from the chart's `MATRIC_OFFSET`: point up when it is 0, point down otherwise.
void CYCLE(OutputStream& OUTFILE, const ChartRecord& chart, const decltype(ChartRecord::AGES)& AGE);

}  // namespace horoscope
