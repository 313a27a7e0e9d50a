// The birth date and time of the querent, and the sentence naming the three animals; with a
// place of birth, a paragraph on the place, its clock and the true solar time; the day-number
// line of every chart computation.
#pragma once

#include "chart/chart_record.h"
#include "place/birth_time.h"
#include "platform/stream.h"

namespace horoscope {

void DATEPR(OutputStream& OUTPTR, const ChartRecord& chart);
// With the birth at its place, or without one when `birth` is null (as above).
void DATEPR(OutputStream& OUTPTR, const ChartRecord& chart, const BirthTime* birth);

// The paragraph on the place of birth (unwrapped), built in `encoding` as PrintIn writes it:
// where, the zone's offset and summer time at the birth, a clock time that came twice, the
// true solar time.
std::string PlaceParagraph(const BirthTime& birth, int16_t typedTime, Encoding encoding);

// "\nDate of birth in days past 1 Jan 1900 is %d\n" for the chart's DAYS_DATE.
void DAYNUMBERPR(OutputStream& screen, const ChartRecord& chart);

}  // namespace horoscope
