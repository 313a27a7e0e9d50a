/*
 * Casts a chart into the record and then writes its day-number line, which has to come second
 * because it reads the computed record. The fullest overload picks the moon or the solar-term
 * computation.
 */
#include "command/day_number.h"

#include "chart/compute.h"
#include "command/birth_place.h"

namespace horoscope {

void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen) {
  COMPUTE(chart, months);
  DAYNUMBERPR(screen, chart);
}

void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen,
                  const ChartTime& time) {
  COMPUTE(chart, months, time);
  DAYNUMBERPR(screen, chart);
}

void ComputeChart(ChartRecord& chart, const Almanac& months, OutputStream& screen,
                  const BirthTime* birth, const ChartRule& rule) {
  const ChartTime time = ChartTimeOf(chart, birth);
  if (!rule.solarTerms) {
    ComputeChart(chart, months, screen, time);
    return;
  }
  // The place's offset is used when there is a birth; otherwise the offset comes from the typed
  // year, not the solar date.
  const int32_t offset = birth ? birth->utcOffset : AlmanacUtcOffset(1900 + chart.DOB_YEAR);
  COMPUTE_SOLAR(chart, offset, rule.lateRat, SOLAR_TERMS, time);
  DAYNUMBERPR(screen, chart);
}

}  // namespace horoscope
