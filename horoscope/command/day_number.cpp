#include "command/day_number.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "chart/compute.h"
#include "command/birth_place.h"

namespace horoscope {

// Put together without printf: it is written for every chart, and formatting would cost more
// than the calculation.
void DAYNUMBERPR(OutputStream& screen, const ChartRecord& chart) {
  static constexpr std::string_view kText = "\nDate of birth in days past 1 Jan 1900 is ";
  char line[kText.size() + 16];
  std::memcpy(line, kText.data(), kText.size());
  char* end = std::to_chars(line + kText.size(), line + sizeof line - 1, chart.DAYS_DATE).ptr;
  *end++ = '\n';
  screen.Write(std::string_view(line, static_cast<size_t>(end - line)));
}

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
  const int32_t offset = birth ? birth->utcOffset : AlmanacUtcOffset(1900 + chart.DOB_YEAR);
  COMPUTE_SOLAR(chart, offset, rule.lateRat, SOLAR_TERMS, time);
  DAYNUMBERPR(screen, chart);
}

}  // namespace horoscope
