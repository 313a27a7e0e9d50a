// The four pillars table and the elements of their stems, branches and stem-branch pairs.
#pragma once

#include "chart/chart_record.h"
#include "platform/stream.h"

namespace horoscope {

void PILLARPR(OutputStream& OUTFILE, const ChartRecord& chart);
void ELEMPILLARS(OutputStream& OUTFILE, const ChartRecord& chart);

}  // namespace horoscope
