// The pillars by the solar terms: each pillar by name with its ten god and na yin, the hidden
// stems of the branches, the jie term the month began with and the luck pillars. Chinese
// characters go beside the names where the stream delivers UTF-8 (the screen, the printer, a
// file in UTF-8).
#pragma once

#include "chart/chart_record.h"
#include "platform/stream.h"

namespace horoscope {

// Shown only for a chart by the solar terms (chart.SOLAR_TERMS); within 76 columns and 22 lines (a
// long name takes a line more).
void SOLARPR(OutputStream& OUTFILE, const ChartRecord& chart);

}  // namespace horoscope
