// Charts computed from a date and time, as QUERENT would store them.
#pragma once

#include "chart/chart_record.h"
#include "chart/compute.h"
#include "platform/stream.h"

namespace horoscope {

inline ChartRecord ChartFor(int day, int month, int year, int time, const Almanac& months,
                            std::string* screenText = nullptr) {
  ChartRecord chart;
  chart.DOB_DAY = static_cast<int16_t>(day);
  chart.DOB_MONTH = static_cast<int16_t>(month);
  chart.DOB_YEAR = static_cast<int16_t>(year);
  chart.DOB_MIN = static_cast<int16_t>(time);
  chart.DOB_HOUR = static_cast<int16_t>(time / 100);
  MemoryScreen screen;
  COMPUTE(chart, screen, months);
  if (screenText != nullptr) *screenText = screen.Text();
  return chart;
}

}  // namespace horoscope
