// The birth date and time of the querent, and the sentence naming the three animals; the
// day-number line of every chart computation.
#pragma once

#include "chart/chart_record.h"
#include "platform/stream.h"

namespace horoscope {

void DATEPR(OutputStream& OUTPTR, const ChartRecord& chart);

// "\nDate of birth in days past 1 Jan 1900 is %d\n" for the chart's DAYS_DATE.
void DAYNUMBERPR(OutputStream& screen, const ChartRecord& chart);

}  // namespace horoscope
