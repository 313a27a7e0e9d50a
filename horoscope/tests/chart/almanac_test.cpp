// The two almanacs: the calendar one computed from the new moons, and the original figures.
#include <gtest/gtest.h>

#include "chart_fixture.h"

namespace horoscope {
namespace {

// Day number of a date from 1901 to February 2100, counted as the almanac counts (30 Dec 1899
// is day 0).
int32_t DayNumber(int year, int month, int day) {
  static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int y = year - 1900;
  return 365 * y + (y - 1) / 4 + 1 + before[month - 1] + (y % 4 == 0 && month > 2 ? 1 : 0) + day;
}

TEST(AlmanacTest, EveryCalendarMonthIsALunarMonth) {
  const int32_t* entries = &CALENDAR_MONTHS[0][0];
  const int count = static_cast<int>(CALENDAR_MONTHS.size()) * 12;
  ASSERT_EQ(count, 2400);  // the years whose month 1 begins in 1901 to 2100
  int leapMonths = 0, leapMonthsTo2000 = 0;
  for (int i = 0; i + 1 < count; ++i) {
    const int32_t length = entries[i + 1] - entries[i];
    const bool lunar = length == 29 || length == 30;
    const bool withLeapMonth = length >= 58 && length <= 60;
    EXPECT_TRUE(lunar || withLeapMonth) << "row " << i / 12 << " month " << i % 12 + 1;
    if (withLeapMonth) ++leapMonths;
    if (withLeapMonth && i + 1 < 1200) ++leapMonthsTo2000;
  }
  // Seven leap months in nineteen years.
  EXPECT_GE(leapMonthsTo2000, 35);
  EXPECT_LE(leapMonthsTo2000, 38);
  EXPECT_GE(leapMonths, 72);
  EXPECT_LE(leapMonths, 75);
}

TEST(AlmanacTest, CalendarNewYearsFallOnTheirKnownDays) {
  struct Case {
    int year, month, day;
  };
  const Case newYears[] = {{1901, 2, 19}, {1923, 2, 16}, {1950, 2, 17}, {1962, 2, 5}, {1970, 2, 6},
                           {1985, 2, 20}, {1988, 2, 17}, {1990, 1, 27}, {2000, 2, 5}, {2001, 1, 24},
                           {2020, 1, 25}, {2033, 1, 31}, {2034, 2, 19}, {2057, 2, 4}, {2058, 1, 24},
                           {2099, 1, 21}, {2100, 2, 9}};
  for (const Case& c : newYears) {
    EXPECT_EQ(CALENDAR_MONTHS[c.year - 1901][0] + 1, DayNumber(c.year, c.month, c.day)) << c.year;
  }
  EXPECT_EQ(DayNumber(1902, 1, 1), 732);
  EXPECT_EQ(DayNumber(1990, 12, 31), 33238);
}

// Before 1929 the calendar was reckoned in Beijing mean solar time (UTC+7:45:40). Each of these
// months began with a new moon a few minutes before midnight there, after midnight at UTC+8.
TEST(AlmanacTest, MonthsBefore1929BeginByBeijingMeanTime) {
  struct Case {
    int year, month, day;  // the first day of the Chinese month
    int row, chineseMonth;
  };
  const Case starts[] = {{1914, 11, 17, 13, 10}, {1916, 2, 3, 15, 1}, {1920, 11, 10, 19, 10}};
  for (const Case& c : starts) {
    const ChartRecord first = ChartFor(c.day, c.month, c.year - 1900, 1200, Calendar());
    EXPECT_EQ(first.I, c.row + 1) << c.year;
    EXPECT_EQ(first.CHINESE_MONTH, c.chineseMonth) << c.year;
    EXPECT_EQ(first.K, 1) << c.year;
    const ChartRecord before = ChartFor(c.day - 1, c.month, c.year - 1900, 1200, Calendar());
    EXPECT_EQ(before.CHINESE_MONTH, c.chineseMonth == 1 ? 12 : c.chineseMonth - 1) << c.year;
    EXPECT_GE(before.K, 29) << c.year;
  }
}

// Before 1912 the almanac printed at the time holds where it differs from the computation: the
// fourth month of 1906, whose new moon came 8 minutes before midnight of 23 April in Beijing
// mean time, began on 24 April there.
TEST(AlmanacTest, TheFourthMonthOf1906BeginsOn24AprilAsPrinted) {
  const ChartRecord first = ChartFor(24, 4, 6, 1200, Calendar());
  EXPECT_EQ(first.I, 6);  // row 5
  EXPECT_EQ(first.CHINESE_MONTH, 4);
  EXPECT_EQ(first.K, 1);
  const ChartRecord before = ChartFor(23, 4, 6, 1200, Calendar());
  EXPECT_EQ(before.CHINESE_MONTH, 3);
  EXPECT_EQ(before.K, 30);
  EXPECT_EQ(CALENDAR_MONTHS[5][3] + 1, DayNumber(1906, 4, 24));
  // The month keeps its leap month after it: 24 April to the fifth month is 59 days.
  EXPECT_EQ(CALENDAR_MONTHS[5][4] - CALENDAR_MONTHS[5][3], 59);
}

TEST(AlmanacTest, TheYearOfTheDragonBeginsOnThirdFebruary1916) {
  const ChartRecord hare = ChartFor(2, 2, 16, 1200, Calendar());
  EXPECT_EQ(hare.I, 15);  // row 14
  EXPECT_EQ(hare.CHINESE_MONTH, 12);
  EXPECT_EQ(hare.K, 29);
  EXPECT_EQ(hare.YEAR_ANIMAL, 3);  // Hare
  const ChartRecord dragon = ChartFor(3, 2, 16, 1200, Calendar());
  EXPECT_EQ(dragon.I, 16);  // row 15
  EXPECT_EQ(dragon.CHINESE_MONTH, 1);
  EXPECT_EQ(dragon.K, 1);
  EXPECT_EQ(dragon.H, 53);
  EXPECT_EQ(dragon.YEAR_ANIMAL, 4);  // Dragon
}

// Between the winter solstices of 2033 and 2034 thirteen months begin; the first without a
// principal term is the one after month 11, so 2033 has a leap eleventh month. The month of
// 25 August 2033, also without a principal term, lies in a year of twelve months and is month 8.
TEST(AlmanacTest, TheLeapMonthOf2033FollowsItsEleventhMonth) {
  const auto& year2033 = CALENDAR_MONTHS[2033 - 1901];
  EXPECT_EQ(year2033[7] + 1, DayNumber(2033, 8, 25));
  EXPECT_EQ(year2033[8] + 1, DayNumber(2033, 9, 23));
  EXPECT_EQ(year2033[10] + 1, DayNumber(2033, 11, 22));
  EXPECT_EQ(year2033[11] + 1, DayNumber(2034, 1, 20));  // month 11 and the leap month
}

TEST(AlmanacTest, CalendarAlmanacGivesTheHareUpToTheNewYearOf1988) {
  const ChartRecord before = ChartFor(14, 2, 88, 100, Calendar());
  EXPECT_EQ(before.I, 87);  // row 86
  EXPECT_EQ(before.CHINESE_MONTH, 12);
  EXPECT_EQ(before.H, 4);
  EXPECT_EQ(before.YEAR_ANIMAL, 3);  // Hare
  const ChartRecord lastDay = ChartFor(16, 2, 88, 1200, Calendar());
  EXPECT_EQ(lastDay.I, 87);
  EXPECT_EQ(lastDay.K, 29);
  const ChartRecord newYear = ChartFor(17, 2, 88, 1200, Calendar());
  EXPECT_EQ(newYear.I, 88);  // row 87
  EXPECT_EQ(newYear.CHINESE_MONTH, 1);
  EXPECT_EQ(newYear.K, 1);
  EXPECT_EQ(newYear.H, 5);
  EXPECT_EQ(newYear.YEAR_ANIMAL, 4);  // Dragon
}

TEST(AlmanacTest, LegacyFiguresAreTheOriginalOnes) {
  const int32_t* entries = &LEGACY_MONTHS[0][0];
  for (int i = 0; i + 1 < 1200; ++i) EXPECT_LT(entries[i], entries[i + 1]) << i;
  EXPECT_EQ(LEGACY_MONTHS[0][0], 412);
  EXPECT_EQ(LEGACY_MONTHS[2][5] - LEGACY_MONTHS[2][4], 58);  // leap fifth month of 1903
  EXPECT_EQ(LEGACY_MONTHS[7][11], 3279);
  EXPECT_EQ(LEGACY_MONTHS[8][0], 3290);  // the month of 11 days
  EXPECT_EQ(LEGACY_MONTHS[44][1], 16509);
  EXPECT_EQ(LEGACY_MONTHS[44][2], 16526);  // the month of 17 days
  EXPECT_EQ(LEGACY_MONTHS[87][0], 32186);
  EXPECT_EQ(LEGACY_MONTHS[89][10], 33223);
  EXPECT_EQ(LEGACY_MONTHS[89][11], 33253);
}

TEST(AlmanacTest, EachChoiceHasItsAlmanacAndComputeUsesTheOneItIsGiven) {
  EXPECT_EQ(Legacy().Rows().data(), LEGACY_MONTHS.data());
  EXPECT_EQ(Legacy().Years(), 100);
  EXPECT_EQ(Calendar().Rows().data(), CALENDAR_MONTHS.data());
  EXPECT_EQ(Calendar().Years(), 200);
  ChartRecord chart;
  chart.DOB_DAY = 14;
  chart.DOB_MONTH = 2;
  chart.DOB_YEAR = 88;
  chart.DOB_MIN = 100;
  chart.DOB_HOUR = 1;
  COMPUTE(chart, Legacy());
  EXPECT_EQ(chart.H, 5);  // Dragon by the original figures
  COMPUTE(chart, Calendar());
  EXPECT_EQ(chart.H, 4);
}

TEST(AlmanacTest, BothAlmanacsRiseStrictly) {
  for (const Almanac* months : {&Calendar(), &Legacy()}) {
    for (int i = 1; i < months->Entries(); ++i) {
      ASSERT_LT(months->Entry(i - 1), months->Entry(i))
          << "entry " << i << " of the " << (months == &Legacy() ? "legacy" : "calendar")
          << " almanac";
    }
  }
}

// The month count of every day number, from before the first entry to after the last, is the
// one a scan from entry 1 finds: the first entry not below the day, or the last entry.
TEST(AlmanacTest, TheDayTableCountsMonthsAsAScanDoes) {
  for (const Almanac* months : {&Calendar(), &Legacy()}) {
    int count = 1;
    for (int32_t days = months->Entry(0) - 40; days <= months->Entry(months->Entries() - 1) + 40;
         ++days) {
      while (count < months->Entries() - 1 && months->Entry(count) < days) ++count;
      ASSERT_EQ(months->MonthCount(days), count) << "day " << days;
    }
  }
}

}  // namespace
}  // namespace horoscope
