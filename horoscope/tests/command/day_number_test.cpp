// The screen line of every chart computation, with the day counted as the almanac counts it.
#include "command/day_number.h"

#include <gtest/gtest.h>

#include "testing/memory_screen.h"

namespace horoscope {
namespace {

TEST(DayNumberLine, FollowsTheComputationAndCountsHourZeroWithThePreviousDay) {
  const struct {
    // The count runs two above the days elapsed: 1 January 1902 is 730 days after 1 January 1900,
    // yet gives 732.
    int day, month, year, time;
    const char* line;
  } cases[] = {
      {20, 7, 70, 815, "\nDate of birth in days past 1 Jan 1900 is 25769\n"},
      {20, 7, 70, 59, "\nDate of birth in days past 1 Jan 1900 is 25768\n"},
      {1, 1, 2, 100, "\nDate of birth in days past 1 Jan 1900 is 732\n"},
      {31, 12, 90, 2359, "\nDate of birth in days past 1 Jan 1900 is 33238\n"},
  };
  for (const auto& c : cases) {
    ChartRecord chart;
    chart.DOB_DAY = static_cast<int16_t>(c.day);
    chart.DOB_MONTH = static_cast<int16_t>(c.month);
    chart.DOB_YEAR = static_cast<int16_t>(c.year);
    // DOB_MIN takes the whole hhmm figure, not the minutes alone; the integer division below makes
    // 59 hour 0 and 100 hour 1.
    chart.DOB_MIN = static_cast<int16_t>(c.time);
    chart.DOB_HOUR = static_cast<int16_t>(c.time / 100);
    MemoryScreen screen;
    ComputeChart(chart, MONTHS(AlmanacChoice::kCalendar), screen);
    // The whole text is compared, so the computation may print nothing else.
    EXPECT_EQ(screen.Text(), c.line) << c.day << "/" << c.month << "/" << c.year;
    // The record must hold the shifted day too: at 0059 DAYS_DATE itself is 25768.
    EXPECT_EQ(screen.Text(), "\nDate of birth in days past 1 Jan 1900 is " +
                                 std::to_string(chart.DAYS_DATE) + "\n");
  }
}

}  // namespace
}  // namespace horoscope
