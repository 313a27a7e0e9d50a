// First half of the chart calculation: calendar conversion and the four pillars.
#include <array>
#include <cstdint>

#include "chart/compute.h"

namespace horoscope {

namespace {

// A cyclic number 1 to 60 from a count that may be 0 (read as 60).
int16_t Cyclic(int value) {
  const int n = value % 60;
  return static_cast<int16_t>(n == 0 ? 60 : n);
}

// Days of a common year before each month: the running sum of the month lengths.
const std::array<int16_t, 12>& DaysBeforeMonth() {
  static const auto table = [] {
    std::array<int16_t, 12> t{};
    for (int month = 1; month < 12; ++month) {
      t[month] = static_cast<int16_t>(t[month - 1] + MONTH_LENGTH[month - 1]);
    }
    return t;
  }();
  return table;
}

}  // namespace

void COMPUTE(ChartRecord& chart, const Almanac& months) {
  ComputePillars(chart, months);
  ComputeWheel(chart);
}

void ComputePillars(ChartRecord& chart, const Almanac& months) {
  ChartRecord& r = chart;

  // Day pillar, counted from the Gregorian date.
  r.A = r.DOB_DAY;
  r.B = TABLE1[r.DOB_MONTH - 1];
  r.C = TABLE2[r.DOB_YEAR];
  const int16_t LEAP_YEAR = r.DOB_YEAR % 4 == 0 ? 1 : 0;
  r.D = (LEAP_YEAR == 1 && r.DOB_MONTH >= 3) ? 1 : 0;
  r.E = Cyclic(r.A + r.B + r.C + r.D);
  r.F = static_cast<int16_t>(r.E % 10);

  // Hour pillar: the double hour, counted from the day's stem.
  r.DOUBLE_HOUR = static_cast<int16_t>(((r.DOB_HOUR + 1) % 24) / 2);
  r.G = Cyclic(((r.F + 4) % 5) * 12 + r.DOUBLE_HOUR + 1);

  // Day number; a birth in hour 0 belongs to the previous day for the almanac.
  int16_t DAYOFYEAR = static_cast<int16_t>(r.D + r.DOB_DAY);
  DAYOFYEAR += DaysBeforeMonth()[r.DOB_MONTH - 1];
  r.DAYS_DATE = 365 * static_cast<int32_t>(r.DOB_YEAR) + (r.DOB_YEAR - 1) / 4 + 1 + DAYOFYEAR;
  if (r.DOB_HOUR == 0) r.DAYS_DATE -= 1;

  // Chinese month and day: the month whose entry is the last before the first entry that is
  // not below the day number. The entries rise strictly, so a binary search over entries 1 to
  // 1199 finds that first entry (or stops at the last one, as a scan from entry 1 would).
  constexpr int kEntries = 100 * 12;
  const int32_t* entry = months[0].data();
  int low = 1, high = kEntries - 1;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (entry[middle] < r.DAYS_DATE) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  const int M_COUNT = low;
  const int month = M_COUNT - 1;
  r.CHINESE_MONTH = static_cast<int16_t>(month % 12 + 1);
  r.I = static_cast<int16_t>(month / 12 + 1);
  r.J = r.CHINESE_MONTH;
  r.K = static_cast<int16_t>(r.DAYS_DATE - months[month / 12][month % 12]);

  // Year and month pillars from the position in the almanac.
  r.H = Cyclic(r.I + 37);
  r.L = Cyclic(M_COUNT + 26);

  // The three animals and how they coincide.
  r.YEAR_ANIMAL = static_cast<int16_t>((r.H + 11) % 12);
  r.MONTH_ANIMAL = static_cast<int16_t>(r.CHINESE_MONTH - 1);
  r.DAY_ANIMAL = r.DOUBLE_HOUR;
  r.ANIMAL_CASE = '0';
  if (r.DAY_ANIMAL == r.YEAR_ANIMAL && r.MONTH_ANIMAL == r.YEAR_ANIMAL) {
    r.ANIMAL_CASE = 'a';
  } else {
    if (r.DAY_ANIMAL == r.YEAR_ANIMAL) r.ANIMAL_CASE = 'd';
    if (r.MONTH_ANIMAL == r.YEAR_ANIMAL) r.ANIMAL_CASE = 'm';
    if (r.MONTH_ANIMAL == r.DAY_ANIMAL) r.ANIMAL_CASE = 'b';
  }

  // Stems, branches and elements of the pillars: hour, day, month, year.
  const int16_t cyclic[4] = {r.G, r.E, r.L, r.H};
  for (int p = 0; p < 4; ++p) {
    const int n = cyclic[p];
    r.M[p] = static_cast<int16_t>(n % 10 == 0 ? 10 : n % 10);
    r.N[p] = static_cast<int16_t>(n % 12);
    r.O[p] = static_cast<ELEMENT>(((n - 1) / 2) % 5);
    r.P[p] = BRANCH_EL[n % 12];
    const int SANDB = n;
    r.Q[p] = STEM_BRANCH[(SANDB - 1) / 2];
  }
  r.YEAR_ELEMENT = static_cast<ELEMENT>(((r.H - 1) / 2) % 5);
}

}  // namespace horoscope
