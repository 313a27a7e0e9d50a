// The chart calculation: from the querent's date and time of birth to every other field of
// the chart record.
#pragma once

#include "chart/almanac.h"
#include "chart/chart_record.h"

namespace horoscope {

// The date and hour a chart is cast for: the birth's as typed, or the true solar time of the
// place of birth.
struct ChartTime {
  int16_t day = 0;    // 1 to the month's length
  int16_t month = 0;  // 1 to 12
  int16_t year = 0;   // year - 1900, as DOB_YEAR
  int16_t hour = 0;   // 0 to 23
};

// The date and hour of birth as the querent gave them.
ChartTime TypedTime(const ChartRecord& chart);

// Fills the calendar, pillar, animal, strength, wheel and pattern fields from the querent
// fields, with the almanac `months`. The date must be one the querent dialogue accepts
// (1 January 1902 to 31 December 1990, or to 31 December 2099 with four-digit years and the
// calendar almanac) and the time 0 to 2359. Pure: nothing is shown.
void COMPUTE(ChartRecord& chart, const Almanac& months);
// The same for the date and hour `time` in place of the querent's.
void COMPUTE(ChartRecord& chart, const Almanac& months, const ChartTime& time);

// The two halves of COMPUTE, in the order it runs them.
// Day number, Chinese month and day, the four pillars and their elements, the animals.
void ComputePillars(ChartRecord& chart, const Almanac& months);
void ComputePillars(ChartRecord& chart, const Almanac& months, const ChartTime& time);
// Matriculation, element strengths, the Wheel of Fortune and the pattern flags.
void ComputeWheel(ChartRecord& chart);

}  // namespace horoscope
