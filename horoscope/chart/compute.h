// The chart calculation: from the querent's date and time of birth to every other field of
// the chart record.
#pragma once

#include "chart/chart_record.h"
#include "platform/stream.h"

namespace horoscope {

// Fills the calendar, pillar, animal, strength, wheel and pattern fields from the querent
// fields, and writes the day-number line to `screen`. The date must be one QUERENT accepts
// (1 January 1902 to 31 December 1990) and the time 0 to 2359.
void COMPUTE(ChartRecord& chart, Screen& screen, const Almanac& months = MONTHS());

// The two halves of COMPUTE, in the order it runs them.
// Day number, Chinese month and day, the four pillars and their elements, the animals.
void ComputePillars(ChartRecord& chart, OutputStream& screen, const Almanac& months);
// Matriculation, element strengths, the Wheel of Fortune and the pattern flags.
void ComputeWheel(ChartRecord& chart);

}  // namespace horoscope
