/*
 * Fills a chart record by the moon or by the solar terms, as the rule says, and in the
 * ComputeChart forms then prints the day-number line, which reads the finished record.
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
                  const BirthTime* birth, const ChartRule& rule) {
  CastChartRecord(chart, months, birth, rule);
  DAYNUMBERPR(screen, chart);
}

void CastChartRecord(ChartRecord& chart, const Almanac& months, const BirthTime* birth,
                     const ChartRule& rule) {
  const ChartTime time = ChartTimeOf(chart, birth);
  if (!rule.solarTerms) {
    COMPUTE(chart, months, time);
    return;
  }
  // DOB_YEAR counts from 1900, so 70 asks for the offset of 1970; a resolved birth brings its own.
  const int32_t offset = birth ? birth->utcOffset : AlmanacUtcOffset(1900 + chart.DOB_YEAR);
  COMPUTE_SOLAR(chart, offset, rule.lateRat, SOLAR_TERMS, time);
}

}  // namespace horoscope
