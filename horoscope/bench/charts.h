// Every birth date the querent dialogue accepts (1 January 1902 to 31 December 1990) at every
// hour 0 to 23: 780,168 charts with their querent fields set.
#pragma once

#include <vector>

#include "chart/chart_record.h"

namespace horoscope::bench {

struct Birth {
  int16_t day, month, year, hour;
};

const std::vector<Birth>& AllBirths();

void SetBirth(ChartRecord& chart, const Birth& birth);

}  // namespace horoscope::bench
