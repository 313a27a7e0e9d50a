// The chart calculation against worked charts, edge cases of the calendar and the wheel, and
// the invariants of the record over every accepted date and double hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "chart_fixture.h"

namespace horoscope {
namespace {

using Pillars = std::array<int16_t, 4>;
using Elements = std::array<ELEMENT, 4>;

TEST(ComputeTest, TwentiethJuly1970AtQuarterPastEight) {
  for (const Almanac* months : {&Legacy(), &Calendar()}) {
    const ChartRecord r = ChartFor(20, 7, 70, 815, *months);
    EXPECT_EQ((std::array<int, 4>{r.A, r.B, r.C, r.D}), (std::array<int, 4>{20, 1, 17, 0}));
    EXPECT_EQ(r.E, 38);
    EXPECT_EQ(r.F, 8);
    EXPECT_EQ(r.DOUBLE_HOUR, 4);
    EXPECT_EQ(r.G, 29);
    EXPECT_EQ(r.DAYS_DATE, 25769);
    EXPECT_EQ(r.CHINESE_MONTH, 6);
    EXPECT_EQ(r.I, 70);
    EXPECT_EQ(r.J, 6);
    EXPECT_EQ(r.K, 18);
    EXPECT_EQ(r.H, 47);
    EXPECT_EQ(r.L, 20);
    EXPECT_EQ(r.YEAR_ANIMAL, 10);
    EXPECT_EQ(r.MONTH_ANIMAL, 5);
    EXPECT_EQ(r.DAY_ANIMAL, 4);
    EXPECT_EQ(r.ANIMAL_CASE, '0');
    EXPECT_EQ(r.M, (Pillars{9, 8, 10, 7}));
    EXPECT_EQ(r.N, (Pillars{5, 2, 8, 11}));
    EXPECT_EQ(r.O, (Elements{WATER, METAL, WATER, METAL}));
    EXPECT_EQ(r.P, (Elements{EARTH, EARTH, EARTH, EARTH}));
    EXPECT_EQ(r.Q, (Elements{WATER, EARTH, WOOD, METAL}));
    EXPECT_EQ(r.YEAR_ELEMENT, METAL);

    EXPECT_EQ(r.MATRICULATION, 1);
    EXPECT_EQ(r.MATRIC_OFFSET, 1);
    EXPECT_EQ(r.RATING, (std::array<int16_t, 5>{1, 0, 5, 3, 3}));
    const std::array<std::array<int16_t, 3>, 5> wheel = {
        {{WOOD, 1, 3}, {FIRE, 0, 4}, {EARTH, 5, 0}, {METAL, 3, 1}, {WATER, 3, 2}}};
    EXPECT_EQ(r.AGES, wheel);
    EXPECT_EQ((std::array<int, 7>{r.SUCCESS, r.PROMOTION, r.PEACE, r.CONTENT, r.ADVERSITY,
                                  r.TRANQUILLITY, r.CONFLICT}),
              (std::array<int, 7>{1, 1, 0, 0, 1, 0, 1}));
  }
}

TEST(ComputeTest, FifthMarch1962AtHalfPastTwo) {
  for (const Almanac* months : {&Legacy(), &Calendar()}) {
    const ChartRecord r = ChartFor(5, 3, 62, 1430, *months);
    EXPECT_EQ(r.M, (Pillars{4, 9, 9, 9}));
    EXPECT_EQ(r.N, (Pillars{8, 3, 3, 3}));
    EXPECT_EQ(r.MATRICULATION, 3);
    EXPECT_EQ(r.MATRIC_OFFSET, 0);
    EXPECT_EQ(r.RATING, (std::array<int16_t, 5>{3, 1, 1, 3, 4}));
    EXPECT_EQ(r.P[kYearPillar], WOOD);
    const std::array<std::array<int16_t, 3>, 5> wheel = {
        {{FIRE, 1, 1}, {EARTH, 1, 2}, {METAL, 3, 3}, {WATER, 4, 4}, {WOOD, 3, 0}}};
    EXPECT_EQ(r.AGES, wheel);
    EXPECT_EQ((std::array<int, 7>{r.SUCCESS, r.PROMOTION, r.PEACE, r.CONTENT, r.ADVERSITY,
                                  r.TRANQUILLITY, r.CONFLICT}),
              (std::array<int, 7>{0, 0, 1, 0, 0, 0, 0}));
  }
}

// Calendar edge cases with the original program's almanac figures.
TEST(ComputeTest, LegacyAlmanacEdgeCases) {
  struct Case {
    int day, month, year, time;
    int daysDate, row, chineseMonth, k, h, yearAnimal, dayCyclic, doubleHour;
  };
  // row is I - 1; -1 leaves a field unchecked.
  const Case cases[] = {
      {14, 2, 88, 100, 32187, 87, 1, 1, 5, 4, 36, 1},
      {14, 2, 88, 30, 32186, 86, 12, 26, 4, 3, 36, 0},
      {14, 2, 88, 2330, 32187, 87, 1, 1, 5, 4, 36, 0},
      {31, 12, 90, 2359, 33238, 89, 11, 15, 7, 6, -1, 0},
      {1, 1, 2, 0, 731, 0, 11, 21, 38, 1, -1, 0},
      {1, 1, 2, 1200, 732, 0, 11, 22, 38, 1, -1, 6},
      {1, 6, 23, 1200, -1, 22, -1, -1, 60, 11, -1, 6},
      {30, 9, 62, 1200, -1, -1, -1, -1, -1, -1, 8, 6},
      {1, 10, 62, 1200, -1, -1, -1, -1, -1, -1, 9, 6},
  };
  for (const Case& c : cases) {
    const ChartRecord r = ChartFor(c.day, c.month, c.year, c.time, Legacy());
    SCOPED_TRACE(testing::Message() << c.day << "/" << c.month << "/" << c.year << " " << c.time);
    if (c.daysDate >= 0) {
      EXPECT_EQ(r.DAYS_DATE, c.daysDate);
    }
    if (c.row >= 0) {
      EXPECT_EQ(r.I, c.row + 1);
    }
    if (c.chineseMonth >= 0) {
      EXPECT_EQ(r.CHINESE_MONTH, c.chineseMonth);
    }
    if (c.k >= 0) {
      EXPECT_EQ(r.K, c.k);
    }
    if (c.h >= 0) {
      EXPECT_EQ(r.H, c.h);
    }
    if (c.yearAnimal >= 0) {
      EXPECT_EQ(r.YEAR_ANIMAL, c.yearAnimal);
    }
    if (c.dayCyclic >= 0) {
      EXPECT_EQ(r.E, c.dayCyclic);
    }
    if (c.doubleHour >= 0) {
      EXPECT_EQ(r.DOUBLE_HOUR, c.doubleHour);
    }
  }
  // Pig year of 1923, element Water; a birth at 23:30 starts the day's hours.
  EXPECT_EQ(ChartFor(1, 6, 23, 1200, Legacy()).YEAR_ELEMENT, WATER);
  EXPECT_EQ(ChartFor(14, 2, 88, 2330, Legacy()).G, 1);
  EXPECT_EQ(ChartFor(31, 12, 90, 2359, Legacy()).YEAR_ELEMENT, METAL);
}

TEST(ComputeTest, FirstMay1903AtFivePmHasBranchesOfThreePatterns) {
  const ChartRecord r = ChartFor(1, 5, 3, 1700, Legacy());
  std::array<int16_t, 4> branches = r.N;
  std::sort(branches.begin(), branches.end());
  EXPECT_EQ(branches, (Pillars{2, 4, 6, 10}));
  EXPECT_EQ((std::array<int, 4>{r.CONTENT, r.ADVERSITY, r.TRANQUILLITY, r.CONFLICT}),
            (std::array<int, 4>{1, 0, 1, 1}));
}

// The wheel half alone, from chosen stems and branches.
ChartRecord WheelFor(Pillars stems, Pillars branches) {
  ChartRecord r;
  r.M = stems;
  r.N = branches;
  for (int p = 0; p < 4; ++p) {
    r.O[p] = WOOD;
    r.P[p] = BRANCH_EL[branches[p]];
    r.Q[p] = WOOD;
  }
  ComputeWheel(r);
  return r;
}

TEST(ComputeWheelTest, MatriculationCases) {
  struct Case {
    int yearStem, monthBranch, matriculation, offset, infancy;
  };
  const Case cases[] = {
      {3, 2, 0, 1, WATER},   // exactly 1.0, not raised
      {1, 0, 5, 0, METAL},   // 0.3333 raised to 5.3333
      {10, 11, 2, 1, FIRE},  // exactly 3.0
      {7, 8, 1, 1, WOOD},    // 2.0, the 1970 chart
      {9, 3, 3, 0, FIRE},    // 3.8333, the 1962 chart
  };
  for (const Case& c : cases) {
    const ChartRecord r = WheelFor({1, 1, 1, static_cast<int16_t>(c.yearStem)},
                                   {1, 1, static_cast<int16_t>(c.monthBranch), 1});
    SCOPED_TRACE(testing::Message() << c.yearStem << " " << c.monthBranch);
    EXPECT_EQ(r.MATRICULATION, c.matriculation);
    EXPECT_EQ(r.MATRIC_OFFSET, c.offset);
    EXPECT_EQ(r.AGES[0][0], c.infancy);
  }
  // Every year stem with every month branch agrees with the exact rule in sixths: with
  // X = 3 * stem - branch - 1 (plus 30 below 6), a whole number of sixths moves the wheel on.
  for (int16_t stem = 1; stem <= 10; ++stem) {
    for (int16_t branch = 0; branch <= 11; ++branch) {
      const ChartRecord r = WheelFor({1, 1, 1, stem}, {1, 1, branch, 1});
      int x = 3 * stem - branch - 1;
      if (x < 6) x += 30;
      const bool whole = x % 6 == 0;
      EXPECT_EQ(r.MATRIC_OFFSET, whole ? 1 : 0) << stem << " " << branch;
      EXPECT_EQ(r.MATRICULATION, whole ? (x / 6 + 4) % 5 : x / 6) << stem << " " << branch;
    }
  }
}

TEST(ComputeWheelTest, StemAndBranchPatterns) {
  struct Case {
    Pillars stems, branches;
    std::array<int, 7> flags;  // SUCCESS, PROMOTION, PEACE, CONTENT, ADVERSITY, TRANQUILLITY,
                               // CONFLICT
  };
  const Case cases[] = {
      // SUCCESS from each of its six pairs of offsets alone, counted from the first stem.
      {{3, 4, 5, 5}, {1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0}},  // 1 and 2
      {{1, 2, 6, 6}, {1, 1, 1, 1}, {1, 0, 1, 0, 0, 0, 0}},  // 1 and 5 (5 apart: also PEACE)
      {{1, 3, 5, 5}, {1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0}},  // 2 and 4
      {{7, 9, 1, 1}, {1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0}},  // 2 and 4, round past 10
      {{2, 4, 8, 8}, {1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0}},  // 2 and 6
      {{3, 6, 9, 9}, {1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0}},  // 3 and 6
      {{5, 9, 2, 2}, {1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0}},  // 4 and 7, round past 10
      {{8, 9, 10, 10}, {1, 1, 1, 1}, {0, 1, 0, 0, 0, 0, 0}},
      {{7, 8, 9, 9}, {1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0}},
      {{1, 5, 7, 7}, {1, 1, 1, 1}, {1, 1, 0, 0, 0, 0, 0}},  // 5, 7 and 1 (11) also succeed
      {{2, 3, 4, 4}, {1, 1, 1, 1}, {1, 1, 0, 0, 0, 0, 0}},
      {{5, 10, 10, 10}, {1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}},
      {{1, 6, 6, 6}, {1, 1, 1, 1}, {0, 0, 1, 0, 0, 0, 0}},
      {{2, 7, 7, 7}, {1, 1, 1, 1}, {0, 0, 1, 0, 0, 0, 0}},
      {{3, 8, 8, 8}, {1, 1, 1, 1}, {0, 0, 1, 0, 0, 0, 0}},
      {{4, 9, 9, 9}, {1, 1, 1, 1}, {0, 0, 1, 0, 0, 0, 0}},
      {{1, 1, 1, 1}, {0, 2, 2, 2}, {0, 0, 0, 1, 0, 0, 0}},
      {{1, 1, 1, 1}, {11, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 0}},  // XII and II, two apart
      {{1, 1, 1, 1}, {10, 1, 1, 1}, {0, 0, 0, 0, 1, 0, 0}},
      {{1, 1, 1, 1}, {0, 4, 8, 8}, {0, 0, 0, 0, 0, 1, 0}},
      {{1, 1, 1, 1}, {5, 11, 11, 11}, {0, 0, 0, 0, 0, 0, 1}},
      {{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ChartRecord r = WheelFor(c.stems, c.branches);
    EXPECT_EQ((std::array<int, 7>{r.SUCCESS, r.PROMOTION, r.PEACE, r.CONTENT, r.ADVERSITY,
                                  r.TRANQUILLITY, r.CONFLICT}),
              c.flags)
        << c.stems[0] << c.stems[1] << c.stems[2] << c.stems[3] << " / " << c.branches[0] << " "
        << c.branches[1] << " " << c.branches[2] << " " << c.branches[3];
  }
  // Four equal pillars give their elements a strength of 4 or more.
  const ChartRecord r = WheelFor({1, 1, 1, 1}, {1, 1, 1, 1});
  EXPECT_EQ(r.RATING[WOOD], 8);
  EXPECT_EQ(r.RATING[WATER], 4);
}

// The offsets of the day cycle follow the days themselves: on 1 January of every year the
// day pillar is the day number's place in the cycle of sixty, and known days keep their place.
TEST(ComputeTest, DayCycleOffsetsFollowTheDays) {
  for (int year = 2; year < kTable2Years; ++year) {
    const ChartRecord r = ChartFor(1, 1, year, 1200, Calendar());
    EXPECT_EQ(r.E, (r.DAYS_DATE + 9 - 1) % 60 + 1) << 1900 + year;
    EXPECT_EQ(r.C, TABLE2[year]);
  }
  // The worked chart; the first day of 2000 (wu-wu, 55); 1 October 1949 (chia-tzu, 1).
  EXPECT_EQ(ChartFor(20, 7, 70, 815, Calendar()).E, 38);
  EXPECT_EQ(ChartFor(1, 1, 100, 1200, Calendar()).E, 55);
  EXPECT_EQ(ChartFor(1, 10, 49, 1200, Calendar()).E, 1);
  // As the tables were first given, for the years up to 2000.
  EXPECT_EQ((std::array<int, 5>{TABLE2[1], TABLE2[2], TABLE2[70], TABLE2[90], TABLE2[100]}),
            (std::array<int, 5>{15, 20, 17, 2, 54}));
  EXPECT_EQ(TABLE1, (std::array<int16_t, 12>{0, 31, 59, 30, 0, 31, 1, 32, 3, 33, 4, 34}));
}

// Every accepted date at every hour: the ranges of the record, the day cycle running on by one
// each day, and the months of the almanac. The original figures serve 1902 to 1990; the
// calendar almanac also every date four-digit years accept, to 2099.
TEST(ComputeTest, InvariantsOverEveryDateAndHour) {
  for (const Almanac* months : {&Legacy(), &Calendar()}) {
    const int lastYear = months == &Legacy() ? 90 : 199;
    // The longest month, a leap month included: the original figures have one of 61 days.
    const int longest = months == &Legacy() ? 61 : 60;
    int previousE = 0;
    int32_t previousDay = 0;
    int previousMonth = 0;  // (I - 1) * 12 + CHINESE_MONTH - 1
    int previousK = 0;
    int failures = 0;
    for (int year = 2; year <= lastYear && failures < 10; ++year) {
      for (int month = 1; month <= 12; ++month) {
        const int length = MONTH_LENGTH[month - 1] + (month == 2 && IsLeapYear(1900 + year));
        for (int day = 1; day <= length; ++day) {
          for (int hour :
               {0, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23}) {  // each double hour, and 0
            const ChartRecord r = ChartFor(day, month, year, hour * 100 + 30, *months);
            bool ok = r.E >= 1 && r.E <= 60 && r.G >= 1 && r.G <= 60 && r.H >= 1 && r.H <= 60 &&
                      r.L >= 1 && r.L <= 60 && r.CHINESE_MONTH >= 1 && r.CHINESE_MONTH <= 12 &&
                      r.K >= 1 && r.K <= longest && r.I >= 1 && r.I <= lastYear &&
                      r.MATRICULATION >= 0 && r.MATRICULATION <= 5;
            int sum = 0;
            for (int e = 0; e < 5; ++e) sum += r.RATING[e];
            ok = ok && sum == 12;
            for (int p = 0; p < 4; ++p) {
              ok = ok && r.M[p] >= 1 && r.M[p] <= 10 && r.N[p] >= 0 && r.N[p] <= 11 &&
                   r.O[p] >= 0 && r.O[p] <= 4 && r.P[p] >= 0 && r.P[p] <= 4 && r.Q[p] >= 0 &&
                   r.Q[p] <= 4;
            }
            for (int s = 0; s < 5; ++s) {
              ok = ok && r.AGES[s][1] == r.RATING[r.AGES[s][0]] && r.AGES[s][2] >= 0 &&
                   r.AGES[s][2] <= 4;
              if (s < 4) ok = ok && r.AGES[s + 1][0] == (r.AGES[s][0] + 1) % 5;
            }
            if (hour == 11) {
              if (previousDay != 0) {
                ok = ok && r.DAYS_DATE == previousDay + 1 && r.E == previousE % 60 + 1;
                // Each day is the next day of its month, or day 1 of the next month.
                const int chineseMonth = (r.I - 1) * 12 + r.CHINESE_MONTH - 1;
                ok = ok && ((chineseMonth == previousMonth && r.K == previousK + 1) ||
                            (chineseMonth == previousMonth + 1 && r.K == 1));
              }
              previousDay = r.DAYS_DATE;
              previousE = r.E;
              previousMonth = (r.I - 1) * 12 + r.CHINESE_MONTH - 1;
              previousK = r.K;
            }
            if (!ok) {
              ADD_FAILURE() << day << "/" << month << "/" << year << " hour " << hour;
              ++failures;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace horoscope
