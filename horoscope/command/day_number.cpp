#include "command/day_number.h"

#include "chart/compute.h"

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

}  // namespace horoscope
