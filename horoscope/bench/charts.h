// The births the querent dialogue accepts at every hour 0 to 23: 1 January 1902 to 31 December
// 1990 (780,168 charts), or to 31 December 2099 with four-digit years (1,735,632 charts).
#pragma once

#include <vector>

#include "chart/chart_record.h"

namespace horoscope::bench {

struct Birth {
  int16_t day, month, year, hour;
};

// In date order; `lastYear` is 1990 or 2099.
const std::vector<Birth>& AllBirths(int lastYear = 1990);
// The same births in an order fixed by a seeded shuffle.
const std::vector<Birth>& ShuffledBirths(int lastYear = 1990);

void SetBirth(ChartRecord& chart, const Birth& birth);

}  // namespace horoscope::bench
