// Charts computed from a date and time, as QUERENT would store them.
#pragma once

#include "chart/chart_record.h"
#include "chart/compute.h"

namespace horoscope {

inline const Almanac& Calendar() { return MONTHS(AlmanacChoice::kCalendar); }
inline const Almanac& Legacy() { return MONTHS(AlmanacChoice::kLegacy); }

inline ChartRecord ChartFor(int day, int month, int year, int time, const Almanac& months) {
  ChartRecord chart;
  chart.DOB_DAY = static_cast<int16_t>(day);
  chart.DOB_MONTH = static_cast<int16_t>(month);
  chart.DOB_YEAR = static_cast<int16_t>(year);
  chart.DOB_MIN = static_cast<int16_t>(time);
  chart.DOB_HOUR = static_cast<int16_t>(time / 100);
  COMPUTE(chart, months);
  return chart;
}

}  // namespace horoscope
