// The chart by the solar terms: its pillars where they differ from the lunar calendar's, the
// term table's instants, hidden stems, ten gods, na yin and luck.
#include "chart/solar_terms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "chart_fixture.h"

namespace horoscope {
namespace {

ChartRecord SolarChartFor(int day, int month, int year, int time, char sex = 'm',
                          LateRat lateRat = LateRat::kSameDay) {
  ChartRecord chart;
  chart.QUERENT_SEX = sex;
  chart.DOB_DAY = static_cast<int16_t>(day);
  chart.DOB_MONTH = static_cast<int16_t>(month);
  chart.DOB_YEAR = static_cast<int16_t>(year - 1900);
  chart.DOB_MIN = static_cast<int16_t>(time);
  chart.DOB_HOUR = static_cast<int16_t>(time / 100);
  COMPUTE_SOLAR(chart, AlmanacUtcOffset(year), lateRat, SOLAR_TERMS);
  return chart;
}

// "Geng Chen" for a cyclic number.
std::string PillarName(int cyclic) {
  return std::string(STEM_PINYIN[cyclic % 10 == 0 ? 10 : cyclic % 10]) + " " +
         BRANCH_PINYIN[cyclic % 12];
}

std::string Pillars(const ChartRecord& chart) {
  return PillarName(chart.H) + " / " + PillarName(chart.L) + " / " + PillarName(chart.E) + " / " +
         PillarName(chart.G);
}

// Year / month / day / hour, worked out apart from the program: the day counted from the
// Jia-Zi day of 1 October 1949, the month from the sun's longitude, its stem by the rule of the
// five tigers (a Jia or Ji year begins with a Bing-Yin month) and the hour's by the five rats.
TEST(SolarTermsTest, WorkedExamplesWhereTheRulesDiffer) {
  struct Case {
    int day, month, year, time;
    const char* pillars;
    const char* why;
  };
  const Case cases[] = {
      {10, 2, 1985, 1200, "Yi Chou / Wu Yin / Geng Chen / Ren Wu",
       "after the Start of Spring (4 February), before the New Year (20 February)"},
      {28, 1, 2020, 1200, "Ji Hai / Ding Chou / Geng Wu / Ren Wu",
       "after the New Year (25 January), before the Start of Spring (4 February)"},
      {15, 2, 1988, 2330, "Wu Chen / Jia Yin / Geng Zi / Wu Zi",
       "23:30: the next day's Rat hour, the day pillar stays"},
      {16, 2, 1988, 30, "Wu Chen / Jia Yin / Xin Chou / Wu Zi", "00:30 of the next day"},
      {20, 7, 1970, 815, "Geng Xu / Gui Wei / Xin Chou / Ren Chen", "a summer birth"},
      {1, 1, 1902, 0, "Xin Chou / Geng Zi / Jia Shen / Jia Zi", "the first day of the range"},
      {31, 12, 2099, 2359, "Ji Wei / Bing Zi / Ren Yin / Ren Zi", "the last minute"},
  };
  for (const Case& c : cases) {
    const ChartRecord chart = SolarChartFor(c.day, c.month, c.year, c.time);
    EXPECT_EQ(Pillars(chart), c.pillars) << c.why;
    EXPECT_TRUE(chart.SOLAR_TERMS);
    EXPECT_EQ(chart.YEAR_ANIMAL, (chart.H + 11) % 12) << "the year animal is the year pillar's";
  }
  // The lunar calendar's chart of the first two: the year of the New Year.
  const ChartRecord lunar1985 = ChartFor(10, 2, 85, 1200, Calendar());
  EXPECT_EQ(lunar1985.H, 1);  // Jia Zi, the Wood-Rat year
  EXPECT_EQ(lunar1985.M[kMonthPillar], 4);
  EXPECT_EQ(lunar1985.N[kMonthPillar], 2);
  EXPECT_FALSE(lunar1985.SOLAR_TERMS);
  const ChartRecord solar1985 = SolarChartFor(10, 2, 1985, 1200);
  EXPECT_EQ(solar1985.M[kYearPillar], 2);
  EXPECT_EQ(solar1985.N[kYearPillar], 2);
  EXPECT_EQ(solar1985.M[kMonthPillar], 5);
  EXPECT_EQ(solar1985.N[kMonthPillar], 3);
  EXPECT_EQ(solar1985.YEAR_ANIMAL, 1);                      // Ox
  EXPECT_EQ(solar1985.MONTH_ANIMAL, 2);                     // Tiger
  EXPECT_EQ(ChartFor(28, 1, 120, 1200, Calendar()).H, 37);  // Geng Zi, the Rat year
}

// At 23:30 on 15 February 1988 the lunar chart takes the first double hour of that day (its
// stem from Geng: Bing Zi); by the solar terms it is the Rat hour of the next day (from Xin:
// Wu Zi), and with the day starting at 23:00 the day pillar moves on as well.
TEST(SolarTermsTest, TheRatHourFrom2300IsTheNextDays) {
  const ChartRecord lunar = ChartFor(15, 2, 88, 2330, Calendar());
  EXPECT_EQ(PillarName(lunar.G), "Bing Zi");
  EXPECT_EQ(PillarName(lunar.E), "Geng Zi");
  const ChartRecord sameDay = SolarChartFor(15, 2, 1988, 2330);
  EXPECT_EQ(PillarName(sameDay.G), "Wu Zi");
  EXPECT_EQ(PillarName(sameDay.E), "Geng Zi");
  const ChartRecord nextDay = SolarChartFor(15, 2, 1988, 2330, 'm', LateRat::kNextDay);
  EXPECT_EQ(PillarName(nextDay.G), "Wu Zi");
  EXPECT_EQ(PillarName(nextDay.E), "Xin Chou");
  EXPECT_EQ(nextDay.DAYS_DATE, sameDay.DAYS_DATE) << "the date of birth stays the clock's";
  // Before 23:00 both ways agree with each other.
  EXPECT_EQ(Pillars(SolarChartFor(15, 2, 1988, 2259)),
            Pillars(SolarChartFor(15, 2, 1988, 2259, 'm', LateRat::kNextDay)));
  // The hour-0 rule of the lunar chart does not apply: 00:30 is on its own date.
  EXPECT_EQ(SolarChartFor(16, 2, 1988, 30).DAYS_DATE, sameDay.DAYS_DATE + 1);
}

// The Waking of Insects of 2024 came at 10:23 (UTC+8): a birth a minute before is in the
// Bing-Yin month, at the term's minute in Ding-Mao, both in the same double hour. Before 1929
// the almanac's time is Beijing mean time: the Start of Spring 1906 was at 00:49:40 there
// (01:04 at UTC+8), so 00:55 is already in the Bing-Wu year.
TEST(SolarTermsTest, ABirthInTheHourOfAJieTermIsSetByTheMinute) {
  const ChartRecord before = SolarChartFor(5, 3, 2024, 1022);
  const ChartRecord at = SolarChartFor(5, 3, 2024, 1023);
  EXPECT_EQ(PillarName(before.L), "Bing Yin");
  EXPECT_EQ(PillarName(at.L), "Ding Mao");
  EXPECT_EQ(before.G, at.G);
  EXPECT_EQ(PillarName(at.H), "Jia Chen");
  EXPECT_EQ(at.K, 1);
  EXPECT_EQ(before.K, 31);  // 4 February to 4 March 2024, a leap year
  EXPECT_EQ(PillarName(SolarChartFor(5, 2, 1906, 49).H), "Yi Si");
  EXPECT_EQ(PillarName(SolarChartFor(5, 2, 1906, 55).H), "Bing Wu");
  EXPECT_EQ(PillarName(SolarChartFor(5, 2, 1906, 55).L), "Geng Yin");
  ChartRecord atUtc8 = SolarChartFor(5, 2, 1906, 55);
  COMPUTE_SOLAR(atUtc8, 28800, LateRat::kSameDay, SOLAR_TERMS);
  EXPECT_EQ(PillarName(atUtc8.H), "Yi Si") << "a clock at UTC+8 reads 00:55 before the term";
}

// Published instants (astronomical almanacs): the equinoxes and solstices of 2000 and the
// March equinox of 2024 in UTC, the Start of Spring of 2024 at UTC+8. The table holds whole
// minutes; a minute either way is within its accuracy.
TEST(SolarTermsTest, TheTableGivesThePublishedInstants) {
  struct Case {
    int year, entry;
    int month, day, hour, minute;  // UTC
  };
  const Case cases[] = {{2000, 5, 3, 20, 7, 35},   {2000, 11, 6, 21, 1, 48},
                        {2000, 17, 9, 22, 17, 27}, {2000, 23, 12, 21, 13, 37},
                        {2024, 5, 3, 20, 3, 6},    {2024, 2, 2, 4, 8, 27}};
  auto dayNumber = [](int year, int month, int day) {
    const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int y = year - 1900;
    return 365 * y + (y - 1) / 4 + 1 + before[month - 1] + (y % 4 == 0 && month > 2) + day;
  };
  for (const Case& c : cases) {
    const int32_t published = dayNumber(c.year, c.month, c.day) * 1440 + c.hour * 60 + c.minute;
    EXPECT_NEAR(SOLAR_TERMS[c.year - kSolarTermFirstYear][c.entry], published, 1)
        << c.year << " entry " << c.entry;
  }
  // Each jie term falls between the 3rd and the 9th day of its Gregorian month, on the clock
  // of the almanac (the chart looks for it there).
  for (int row = 0; row < kSolarTermYears; ++row) {
    const int year = kSolarTermFirstYear + row;
    for (int entry = 0; entry < 24; entry += 2) {
      const int32_t local = SOLAR_TERMS[row][entry] + AlmanacUtcOffset(year) / 60;
      const CivilDate date = DateOfDay(local / 1440);
      ASSERT_EQ(date.year, year) << entry;
      ASSERT_EQ(date.month, entry / 2 + 1) << year << " " << entry;
      ASSERT_GE(date.day, 3) << year << " " << entry;
      ASSERT_LE(date.day, 9) << year << " " << entry;
    }
  }
  // Every row rises by 14 to 16.5 days a term, and runs on into the next.
  for (int row = 0; row < kSolarTermYears; ++row) {
    for (int entry = 0; entry < 24; ++entry) {
      const int32_t next = entry < 23 ? SOLAR_TERMS[row][entry + 1]
                                      : (row + 1 < kSolarTermYears ? SOLAR_TERMS[row + 1][0] : 0);
      if (next == 0) continue;
      const int32_t gap = next - SOLAR_TERMS[row][entry];
      ASSERT_GT(gap, 14 * 1440) << row << " " << entry;
      ASSERT_LT(gap, 16 * 1440 + 720) << row << " " << entry;
    }
  }
}

TEST(SolarTermsTest, EveryHiddenStem) {
  // By branch, Zi to Hai; N holds Hai as 0.
  const char* expected[12] = {"Gui",         "Ji Gui Xin",   "Jia Bing Wu", "Yi",
                              "Wu Yi Gui",   "Bing Geng Wu", "Ding Ji",     "Ji Ding Yi",
                              "Geng Ren Wu", "Xin",          "Wu Xin Ding", "Ren Jia"};
  for (int b = 0; b < 12; ++b) {
    const int n = (b + 1) % 12;
    std::string names;
    for (int16_t stem : HIDDEN_STEMS[n]) {
      if (stem == 0) continue;
      names += (names.empty() ? "" : " ") + std::string(STEM_PINYIN[stem]);
    }
    EXPECT_EQ(names, expected[b]) << BRANCH_PINYIN[n];
  }
}

TEST(SolarTermsTest, EveryTenGod) {
  // By day stem, the god of each stem Jia to Gui: F Friend, RW Rob Wealth, EG Eating God, HO
  // Hurting Officer, IW and DW Indirect and Direct Wealth, SK Seven Killings, DO Direct
  // Officer, IR and DR Indirect and Direct Resource.
  const char* rows[10] = {"F RW EG HO IW DW SK DO IR DR", "RW F HO EG DW IW DO SK DR IR",
                          "IR DR F RW EG HO IW DW SK DO", "DR IR RW F HO EG DW IW DO SK",
                          "SK DO IR DR F RW EG HO IW DW", "DO SK DR IR RW F HO EG DW IW",
                          "IW DW SK DO IR DR F RW EG HO", "DW IW DO SK DR IR RW F HO EG",
                          "EG HO IW DW SK DO IR DR F RW", "HO EG DW IW DO SK DR IR RW F"};
  const char* codes[10] = {"F", "RW", "EG", "HO", "IW", "DW", "SK", "DO", "IR", "DR"};
  for (int day = 1; day <= 10; ++day) {
    std::string row;
    for (int stem = 1; stem <= 10; ++stem) {
      row += (stem > 1 ? " " : "") + std::string(codes[TenGodOf(stem, day)]);
    }
    EXPECT_EQ(row, rows[day - 1]) << "day stem " << STEM_PINYIN[day];
  }
  EXPECT_STREQ(TEN_GOD_NAME[SEVEN_KILLINGS], "Seven Killings");
  EXPECT_STREQ(TEN_GOD_NAME[INDIRECT_RESOURCE], "Indirect Resource");
}

// 10 February 1985 12:00 (UTC+8), the month from the Start of Spring of 4 February 05:12 to
// the Waking of Insects of 5 March 23:16; an Yi (yin) year.
TEST(SolarTermsTest, LuckRunsBackwardForAManOfAYinYear) {
  const ChartRecord chart = SolarChartFor(10, 2, 1985, 1200, 'm');
  const ChartDetails& d = chart.DETAILS;
  EXPECT_FALSE(d.LUCK_FORWARD);
  // 4 to 10 February: 6 days; the double hours of 05:12 (3) to 12:00 (6): 3.
  EXPECT_EQ(d.SPAN_DAYS, 6);
  EXPECT_EQ(d.SPAN_DOUBLE_HOURS, 3);
  // 6 days are 2 years, 3 double hours 30 days: 2 years and 1 month.
  EXPECT_EQ(d.START_YEARS, 2);
  EXPECT_EQ(d.START_MONTHS, 1);
  EXPECT_EQ(d.START_DAYS, 0);
  EXPECT_EQ(d.START_YEAR * 10000 + d.START_MONTH * 100 + d.START_DAY, 19870310);
  const char* pillars[8] = {"Ding Chou", "Bing Zi",  "Yi Hai",  "Jia Xu",
                            "Gui You",   "Ren Shen", "Xin Wei", "Geng Wu"};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(d.LUCK[k].YEAR, 1987 + 10 * k);
    EXPECT_EQ(d.LUCK[k].AGE, 2 + 10 * k);
    EXPECT_EQ(PillarName(d.LUCK[k].CYCLIC), pillars[k]) << k;
  }
}

TEST(SolarTermsTest, LuckRunsForwardForAWomanOfAYinYear) {
  const ChartRecord chart = SolarChartFor(10, 2, 1985, 1200, 'f');
  const ChartDetails& d = chart.DETAILS;
  EXPECT_TRUE(d.LUCK_FORWARD);
  // 10 February to 5 March: 23 days; 12:00 (6) to 23:16 (12, the next date's first): 6.
  EXPECT_EQ(d.SPAN_DAYS, 23);
  EXPECT_EQ(d.SPAN_DOUBLE_HOURS, 6);
  // 23 days: 7 years and 8 months; 6 double hours: 60 days, 2 months.
  EXPECT_EQ(d.START_YEARS, 7);
  EXPECT_EQ(d.START_MONTHS, 10);
  EXPECT_EQ(d.START_DAYS, 0);
  EXPECT_EQ(d.START_YEAR * 10000 + d.START_MONTH * 100 + d.START_DAY, 19921210);
  const char* pillars[8] = {"Ji Mao",  "Geng Chen", "Xin Si", "Ren Wu",
                            "Gui Wei", "Jia Shen",  "Yi You", "Bing Xu"};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(d.LUCK[k].YEAR, 1992 + 10 * k);
    EXPECT_EQ(PillarName(d.LUCK[k].CYCLIC), pillars[k]) << k;
  }
  // A man of a yang year runs forward too: 1984 is Jia.
  EXPECT_TRUE(SolarChartFor(1, 6, 1984, 1200, 'm').DETAILS.LUCK_FORWARD);
  EXPECT_FALSE(SolarChartFor(1, 6, 1984, 1200, 'f').DETAILS.LUCK_FORWARD);
}

// Three days to a year, a day to four months, a double hour to ten days; a negative count of
// double hours borrows a day.
TEST(SolarTermsTest, TheLuckStartCountsThreeDaysToAYear) {
  auto at = [](int day, int hour, int minute) { return int64_t{day} * 1440 + hour * 60 + minute; };
  struct Case {
    int64_t from, to;
    int days, doubleHours, years, months, daysOf;
  };
  const Case cases[] = {
      {at(100, 12, 0), at(100, 12, 30), 0, 0, 0, 0, 0},
      {at(100, 12, 0), at(103, 12, 0), 3, 0, 1, 0, 0},
      {at(100, 12, 0), at(101, 12, 0), 1, 0, 0, 4, 0},
      {at(100, 12, 0), at(101, 13, 0), 1, 1, 0, 4, 10},
      {at(100, 12, 0), at(102, 10, 0), 1, 11, 0, 7, 20},  // borrows: 2 days, -1 double hour
      {at(100, 22, 0), at(101, 2, 0), 0, 2, 0, 0, 20},    // 22:00 (11) to 02:00 (1) borrows
      {at(100, 23, 30), at(101, 0, 30), 0, 0, 0, 0, 0},   // 23:30 is the next date's Rat hour
      {at(100, 0, 30), at(100, 23, 30), 1, 0, 0, 4, 0},
      {at(100, 3, 0), at(129, 9, 0), 29, 3, 9, 9, 0},
      {at(100, 1, 0), at(129, 23, 0), 29, 11, 9, 11, 20},
  };
  for (const Case& c : cases) {
    const LuckStart s = CountLuckStart(c.from, c.to);
    EXPECT_EQ(s.days, c.days) << c.from << " " << c.to;
    EXPECT_EQ(s.doubleHours, c.doubleHours) << c.from << " " << c.to;
    EXPECT_EQ(s.years * 10000 + s.months * 100 + s.daysOf,
              c.years * 10000 + c.months * 100 + c.daysOf)
        << c.from << " " << c.to;
  }
}

TEST(SolarTermsTest, EveryNaYinNameCarriesItsElementWord) {
  // Each of the 30 names holds the word of its element (the table of the pairs' elements) and
  // the word of no other, the first and the last among them.
  for (int i = 0; i < 30; ++i) {
    const std::string name = std::string(" ") + NA_YIN_NAME[i] + " ";
    for (int e = 0; e < 5; ++e) {
      const bool named = name.find(std::string(" ") + ELEMENT_NAME[e] + " ") != std::string::npos;
      EXPECT_EQ(named, e == STEM_BRANCH[i]) << NA_YIN_NAME[i] << " / " << ELEMENT_NAME[e];
    }
  }
  // The three that lacked it, by cyclic number: Jia Zi (1), Geng Yin (27), Bing Wu (43).
  EXPECT_STREQ(NA_YIN_NAME[(1 - 1) / 2], "Metal in the Sea");
  EXPECT_STREQ(NA_YIN_NAME[(27 - 1) / 2], "Pine and Cypress Wood");
  EXPECT_STREQ(NA_YIN_NAME[(43 - 1) / 2], "Heavenly River Water");
  EXPECT_STREQ(NA_YIN_NAME[29], "Great Sea Water");
}

TEST(SolarTermsTest, NaYinAndGodsOfAChart) {
  // 10 February 1985 12:00: Yi Chou, Wu Yin, Geng Chen, Ren Wu; day master Geng (Metal).
  const ChartDetails d = SolarChartFor(10, 2, 1985, 1200).DETAILS;
  EXPECT_STREQ(NA_YIN_NAME[d.NA_YIN[kYearPillar]], "Metal in the Sea");
  EXPECT_STREQ(NA_YIN_NAME[d.NA_YIN[kMonthPillar]], "City Wall Earth");
  EXPECT_STREQ(NA_YIN_NAME[d.NA_YIN[kDayPillar]], "White Wax Metal");
  EXPECT_STREQ(NA_YIN_NAME[d.NA_YIN[kHourPillar]], "Willow Wood");
  EXPECT_EQ(STEM_BRANCH[d.NA_YIN[kMonthPillar]], EARTH);
  EXPECT_EQ(d.STEM_GOD[kDayPillar], DAY_MASTER);
  EXPECT_EQ(d.STEM_GOD[kYearPillar], DIRECT_WEALTH);       // Yi
  EXPECT_EQ(d.STEM_GOD[kMonthPillar], INDIRECT_RESOURCE);  // Wu
  EXPECT_EQ(d.STEM_GOD[kHourPillar], EATING_GOD);          // Ren
  // Wu (horse) hides Ding and Ji: Direct Officer, Direct Resource.
  EXPECT_EQ(d.HIDDEN[kHourPillar][0], 4);
  EXPECT_EQ(d.HIDDEN_GOD[kHourPillar][0], DIRECT_OFFICER);
  EXPECT_EQ(d.HIDDEN_GOD[kHourPillar][1], DIRECT_RESOURCE);
  EXPECT_EQ(d.HIDDEN[kHourPillar][2], 0);
}

// Every date from 1902 to 2099 at three times of day by the solar terms, against figures
// counted another way: the day number from std::chrono's civil calendar, the day pillar from
// the Jia-Zi day of 1 October 1949, and the jie term that began the month found by scanning
// the table for the last one before the birth. With a true solar time on the day before (a
// place far west), the day number and the day pillar follow that day while the birth's
// instant stays the clock's.
TEST(SolarTermsTest, InvariantsOverEveryDate) {
  using namespace std::chrono;
  const sys_days epoch = year{1899} / December / 30;
  const auto dayNumber = [&](const year_month_day& date) {
    return static_cast<int32_t>((sys_days(date) - epoch).count());
  };
  const int32_t jiaZi = dayNumber(year{1949} / October / 1);
  const auto cyclic = [&](int32_t days) { return ((days - jiaZi) % 60 + 60) % 60 + 1; };
  int failures = 0;
  for (sys_days d = year{1902} / January / 1;
       d <= sys_days(year{2099} / December / 31) && failures < 10; d += days{1}) {
    const year_month_day date(d);
    const int y = static_cast<int>(date.year()), m = static_cast<int>(unsigned(date.month())),
              dd = static_cast<int>(unsigned(date.day()));
    const int32_t days = dayNumber(date), offset = AlmanacUtcOffset(y);
    for (const int time : {30, 1130, 2330}) {
      for (const bool westOfTheClock : {false, true}) {
        if (westOfTheClock && time != 30) continue;
        ChartRecord r;
        r.QUERENT_SEX = 'f';
        r.DOB_DAY = static_cast<int16_t>(dd);
        r.DOB_MONTH = static_cast<int16_t>(m);
        r.DOB_YEAR = static_cast<int16_t>(y - 1900);
        r.DOB_MIN = static_cast<int16_t>(time);
        r.DOB_HOUR = static_cast<int16_t>(time / 100);
        ChartTime chartTime = TypedTime(r);
        int32_t chartDays = days;
        if (westOfTheClock) {
          const year_month_day before(d - sys_days::duration{1});
          chartTime = {static_cast<int16_t>(unsigned(before.day())),
                       static_cast<int16_t>(unsigned(before.month())),
                       static_cast<int16_t>(static_cast<int>(before.year()) - 1900), 23};
          chartDays = days - 1;
        }
        const int64_t minutes =
            ComputeSolarPillars(r, offset, LateRat::kSameDay, SOLAR_TERMS, chartTime);
        const int64_t expectedMinutes = int64_t{days} * 1440 + time / 100 * 60 + time % 100;
        bool ok =
            minutes == expectedMinutes && r.DAYS_DATE == chartDays && r.E == cyclic(chartDays);
        // The last jie term (even entry) at or before the birth, in universal time.
        const int64_t birthUt = minutes * 60 - offset;
        int row = -1, entry = -1;
        for (int ry = y - 1902; ry <= y - 1901; ++ry) {
          for (int e = 0; e < 24; e += 2) {
            if (int64_t{SOLAR_TERMS[ry][e]} * 60 <= birthUt) row = ry, entry = e;
          }
        }
        // K counts the days from the term's on the clock: two jie terms are at most 32 days
        // apart there, so a birth on the next term's day before it is day 33 at most.
        const int32_t termDay = (SOLAR_TERMS[row][entry] + offset / 60) / 1440;
        ok = ok && r.DETAILS.MONTH_TERM_ROW == row && r.DETAILS.MONTH_TERM_ENTRY == entry &&
             r.K == days - termDay + 1 && r.K >= 1 && r.K <= 33 &&
             r.CHINESE_MONTH == (entry / 2 + 11) % 12 + 1;
        if (!ok) {
          ADD_FAILURE() << dd << "/" << m << "/" << y << " " << time
                        << (westOfTheClock ? ", chart time the day before" : "") << ": day "
                        << r.DAYS_DATE << " (" << chartDays << "), pillar " << r.E << " ("
                        << cyclic(chartDays) << "), minutes " << minutes << " (" << expectedMinutes
                        << "), K " << r.K << ", term " << row << "/" << entry;
          ++failures;
        }
      }
    }
  }
}

}  // namespace
}  // namespace horoscope
