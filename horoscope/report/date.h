// The birth date and time of the querent, and the sentence naming the three animals.
#pragma once

#include "chart/chart_record.h"
#include "platform/stream.h"

namespace horoscope {

void DATEPR(OutputStream& OUTPTR, const ChartRecord& chart);

}  // namespace horoscope
