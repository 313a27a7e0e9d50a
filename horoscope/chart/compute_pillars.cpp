// First half of the chart calculation: calendar conversion and the four pillars. The steps that
// would branch on the data read small tables instead, worked out from their rules when the
// program is built, so that the time of a chart does not depend on the order of the births.
#include <array>
#include <cstdint>

#include "chart/compute.h"
#include "chart/solar_terms.h"

namespace horoscope {

namespace {

// A cyclic number 1 to 60 from a count that may be 0 (read as 60).
constexpr int16_t Cyclic(int value) {
  const int n = value % 60;
  return static_cast<int16_t>(n == 0 ? 60 : n);
}

// Days of a common year before each month: the running sum of the month lengths.
constexpr std::array<int16_t, 12> kDaysBeforeMonth = [] {
  std::array<int16_t, 12> t{};
  for (int month = 1; month < 12; ++month) {
    t[month] = static_cast<int16_t>(t[month - 1] + MONTH_LENGTH[month - 1]);
  }
  return t;
}();

// Days from 30 December 1899 to the end of each year before year 1900 + y, plus one: the day
// number of a date is this and its day of the year.
constexpr std::array<int32_t, kTable2Years> kDaysBeforeYear = [] {
  std::array<int32_t, kTable2Years> t{};
  for (int y = 0; y < kTable2Years; ++y) t[y] = 365 * y + (y - 1) / 4 + 1;
  return t;
}();

// The leap day a date has had in its year: 1 from 1 March of a year divisible by four (1904 to
// 2096, 2000 among them; 1900 and 2100 are outside the range).
constexpr int16_t LeapDay(int year, int month) {
  return static_cast<int16_t>((year % 4 == 0) & (month >= 3));
}

// The day number of a date (year - 1900, as DOB_YEAR): days since 30 December 1899, so 1
// January 1902 is 732 and 31 December 2099 is 73,050. The one count of days of both charts.
constexpr int32_t DayNumber(int day, int month, int year) {
  return kDaysBeforeYear[year] + kDaysBeforeMonth[month - 1] + LeapDay(year, month) + day;
}
static_assert(DayNumber(1, 1, 2) == 732 && DayNumber(31, 12, 199) == 73050);

// The cyclic number of every count the day pillar adds up (day, month and year offsets and
// the leap day: at most 31 + 59 + 59 + 1).
constexpr std::array<int16_t, 151> kCyclicOf = [] {
  std::array<int16_t, 151> t{};
  for (int n = 0; n < 151; ++n) t[n] = Cyclic(n);
  return t;
}();

// The day pillar of a date from its offsets, as the original counts it: the day (A), the
// month's offset (B), the year's (C) and the leap day (D), kept in the record; its cyclic
// number.
int16_t DayPillar(ChartRecord& r, const ChartTime& t) {
  r.A = t.day;
  r.B = TABLE1[t.month - 1];
  r.C = TABLE2[t.year];
  r.D = LeapDay(t.year, t.month);
  return kCyclicOf[r.A + r.B + r.C + r.D];
}

// The double hour of each hour: 23 and 0 are the first.
constexpr std::array<int16_t, 24> kDoubleHour = [] {
  std::array<int16_t, 24> t{};
  for (int hour = 0; hour < 24; ++hour) t[hour] = static_cast<int16_t>(((hour + 1) % 24) / 2);
  return t;
}();

// The cyclic number of the hour pillar by day stem (0 to 9) and double hour.
constexpr std::array<std::array<int16_t, 12>, 10> kHourCyclic = [] {
  std::array<std::array<int16_t, 12>, 10> t{};
  for (int stem = 0; stem < 10; ++stem) {
    for (int hour = 0; hour < 12; ++hour) t[stem][hour] = Cyclic(((stem + 4) % 5) * 12 + hour + 1);
  }
  return t;
}();

// What a pillar's cyclic number gives: its stem, branch and three elements.
struct Pillar {
  int16_t stem;    // 1 to 10
  int16_t branch;  // 0 to 11
  ELEMENT stemElement;
  ELEMENT branchElement;
  ELEMENT pairElement;  // of the stem-branch pair
  int16_t stemMod10;    // the stem with the tenth as 0
};
constexpr std::array<Pillar, 61> kPillars = [] {
  std::array<Pillar, 61> t{};
  for (int n = 1; n <= 60; ++n) {
    t[n] = Pillar{static_cast<int16_t>(n % 10 == 0 ? 10 : n % 10),
                  static_cast<int16_t>(n % 12),
                  static_cast<ELEMENT>(((n - 1) / 2) % 5),
                  BRANCH_EL[n % 12],
                  STEM_BRANCH[(n - 1) / 2],
                  static_cast<int16_t>(n % 10)};
  }
  return t;
}();

// What a month count of the almanac gives (1 to the entries of the longest almanac): the
// Chinese month, the almanac row plus 1, and the cyclic numbers of the month and year pillars.
struct MonthCount {
  int16_t chineseMonth;  // 1 to 12
  int16_t row;           // I
  int16_t month;         // L
  int16_t year;          // H
  int16_t yearAnimal;    // 0 to 11
};
static_assert(kLegacyAlmanacYears <= kCalendarAlmanacYears, "every month count has its entry");
constexpr std::array<MonthCount, kCalendarAlmanacYears* 12> kMonthCounts = [] {
  std::array<MonthCount, kCalendarAlmanacYears * 12> t{};
  for (int count = 1; count < kCalendarAlmanacYears * 12; ++count) {
    const int month = count - 1;
    const int row = month / 12 + 1;
    const int16_t year = Cyclic(row + 37);
    t[count] = MonthCount{static_cast<int16_t>(month % 12 + 1), static_cast<int16_t>(row),
                          Cyclic(count + 26), year, static_cast<int16_t>((year + 11) % 12)};
  }
  return t;
}();

// How the three animals coincide, by (day == year, month == year, month == day): all three
// alike 'a'; else the last that holds of day and year 'd', month and year 'm', month and day
// 'b'; none '0'.
constexpr std::array<int16_t, 8> kAnimalCase = [] {
  std::array<int16_t, 8> t{};
  for (int i = 0; i < 8; ++i) {
    const bool dayYear = i & 4, monthYear = i & 2, monthDay = i & 1;
    int16_t c = '0';
    if (dayYear && monthYear) {
      c = 'a';
    } else {
      if (dayYear) c = 'd';
      if (monthYear) c = 'm';
      if (monthDay) c = 'b';
    }
    t[i] = c;
  }
  return t;
}();

// The animals of the year, month and hour, how they coincide, and the stems, branches and
// elements of the four pillars (hour, day, month, year) from their cyclic numbers G, E, L, H.
void SetAnimalsAndPillars(ChartRecord& r, int16_t yearAnimal, int16_t monthAnimal) {
  r.YEAR_ANIMAL = yearAnimal;
  r.MONTH_ANIMAL = monthAnimal;
  r.DAY_ANIMAL = r.DOUBLE_HOUR;
  r.ANIMAL_CASE =
      kAnimalCase[(r.DAY_ANIMAL == r.YEAR_ANIMAL) << 2 | (r.MONTH_ANIMAL == r.YEAR_ANIMAL) << 1 |
                  (r.MONTH_ANIMAL == r.DAY_ANIMAL)];
  const int16_t cyclic[4] = {r.G, r.E, r.L, r.H};
  for (int p = 0; p < 4; ++p) {
    const Pillar& pillar = kPillars[cyclic[p]];
    r.M[p] = pillar.stem;
    r.N[p] = pillar.branch;
    r.O[p] = pillar.stemElement;
    r.P[p] = pillar.branchElement;
    r.Q[p] = pillar.pairElement;
  }
  r.YEAR_ELEMENT = kPillars[r.H].stemElement;
}

}  // namespace

ChartTime TypedTime(const ChartRecord& chart) {
  return {chart.DOB_DAY, chart.DOB_MONTH, chart.DOB_YEAR, chart.DOB_HOUR};
}

void COMPUTE(ChartRecord& chart, const Almanac& months) {
  COMPUTE(chart, months, TypedTime(chart));
}

void COMPUTE(ChartRecord& chart, const Almanac& months, const ChartTime& time) {
  ComputePillars(chart, months, time);
  ComputeWheel(chart);
  chart.SOLAR_TERMS = false;
}

void ComputePillars(ChartRecord& chart, const Almanac& months) {
  ComputePillars(chart, months, TypedTime(chart));
}

void ComputePillars(ChartRecord& chart, const Almanac& months, const ChartTime& time) {
  ChartRecord& r = chart;
  const ChartTime& t = time;

  // Day pillar, counted from the Gregorian date.
  r.E = DayPillar(r, t);
  r.F = kPillars[r.E].stemMod10;

  // Hour pillar: the double hour, counted from the day's stem.
  r.DOUBLE_HOUR = kDoubleHour[t.hour];
  r.G = kHourCyclic[r.F][r.DOUBLE_HOUR];

  // Day number; a birth in hour 0 belongs to the previous day for the almanac.
  r.DAYS_DATE = DayNumber(t.day, t.month, t.year) - (t.hour == 0 ? 1 : 0);

  // Chinese month and day: the month whose entry is the last before the first entry that is
  // not below the day number; and the year and month pillars from that position.
  const int M_COUNT = months.MonthCount(r.DAYS_DATE);
  const MonthCount& counted = kMonthCounts[M_COUNT];
  r.CHINESE_MONTH = counted.chineseMonth;
  r.I = counted.row;
  r.J = r.CHINESE_MONTH;
  r.K = static_cast<int16_t>(r.DAYS_DATE - months.Entry(M_COUNT - 1));
  r.H = counted.year;
  r.L = counted.month;

  // The month animal is that of the lunar month.
  SetAnimalsAndPillars(r, counted.yearAnimal, static_cast<int16_t>(r.CHINESE_MONTH - 1));
}

namespace {

// What the count of a jie term gives (12 (row + 1) + entry / 2, from the Great Snow before
// 1901 on): the term's row and entry in the table, the month and year pillars of the month it
// begins, the month's place in its year (1 from the Start of Spring) and the animals of the
// two pillars.
struct SolarMonth {
  int16_t row;   // -1 to 199
  int8_t entry;  // 0 to 22, even
  int8_t month;  // 1 to 12
  int16_t L, H;  // cyclic numbers
  int16_t I;     // row of the solar year (from the Start of Spring 1901) plus 1
  int8_t monthAnimal, yearAnimal;
};
constexpr int kSolarMonthCount = (kSolarTermYears + 1) * 12;
constexpr std::array<SolarMonth, kSolarMonthCount> kSolarMonths = [] {
  std::array<SolarMonth, kSolarMonthCount> t{};
  for (int count = 0; count < kSolarMonthCount; ++count) {
    const int row = count / 12 - 1, entry = count % 12 * 2;
    // Counted from the month of the Start of Spring 1864 (a chia-tzu year whose first month is
    // ping-yin, cyclic number 3), so that the count is never negative.
    const int solarMonth = 12 * (row + kSolarTermFirstYear - 1864) + entry / 2 - 1;
    const int L = (solarMonth + 2) % 60 + 1, H = (solarMonth / 12) % 60 + 1;
    t[count] = SolarMonth{static_cast<int16_t>(row),
                          static_cast<int8_t>(entry),
                          static_cast<int8_t>(solarMonth % 12 + 1),
                          static_cast<int16_t>(L),
                          static_cast<int16_t>(H),
                          static_cast<int16_t>(solarMonth / 12 + 1864 - kSolarTermFirstYear + 1),
                          static_cast<int8_t>((L % 12 + 11) % 12),
                          static_cast<int8_t>((H + 11) % 12)};
  }
  return t;
}();

}  // namespace

int64_t ComputeSolarPillars(ChartRecord& chart, int32_t utcOffset, LateRat lateRat,
                            const SolarTermsTable& terms) {
  return ComputeSolarPillars(chart, utcOffset, lateRat, terms, TypedTime(chart));
}

int64_t ComputeSolarPillars(ChartRecord& chart, int32_t utcOffset, LateRat lateRat,
                            const SolarTermsTable& terms, const ChartTime& time) {
  ChartRecord& r = chart;
  const ChartTime& t = time;

  // Day pillar, counted from the Gregorian date as COMPUTE counts it; from 23:00 the next day
  // when the day starts then.
  const int16_t clockDay = DayPillar(r, t);
  const bool lateHour = t.hour == 23;
  const int16_t nextDay = static_cast<int16_t>(clockDay % 60 + 1);
  r.E = lateHour && lateRat == LateRat::kNextDay ? nextDay : clockDay;
  r.F = kPillars[r.E].stemMod10;

  // Hour pillar: from 23:00 the Rat hour, its stem counted from the next day's stem.
  r.DOUBLE_HOUR = kDoubleHour[t.hour];
  r.G = kHourCyclic[kPillars[lateHour ? nextDay : clockDay].stemMod10][r.DOUBLE_HOUR];

  // The day number of the chart's date (no day moved back for hour 0), and the birth's
  // instant: the clock date and time typed, and in universal time.
  r.DAYS_DATE = DayNumber(t.day, t.month, t.year);
  const int32_t clockDays = DayNumber(r.DOB_DAY, r.DOB_MONTH, r.DOB_YEAR);
  const int64_t birthMinutes =
      int64_t{clockDays} * 1440 + r.DOB_HOUR * 60 + (r.DOB_MIN - r.DOB_HOUR * 100);
  const int64_t birthUt = birthMinutes * 60 - utcOffset;

  // Month and year pillars: the jie term the month began with. Each Gregorian month holds one
  // jie term, between its 3rd and its 9th day (1901 to 2100), entry 2 (month - 1) of the row;
  // before it the month is that of the term before.
  const int row = r.DOB_YEAR - 1;
  const bool beforeTerm =
      birthUt <
      int64_t{terms[static_cast<size_t>(row)][static_cast<size_t>(r.DOB_MONTH - 1) * 2]} * 60;
  const SolarMonth& month =
      kSolarMonths[static_cast<size_t>(12 * (row + 1) + r.DOB_MONTH - 1 - beforeTerm)];
  r.L = month.L;
  r.H = month.H;
  r.I = month.I;
  r.CHINESE_MONTH = month.month;
  r.J = r.CHINESE_MONTH;
  // The term on the birth's clock, to the minute: whole minutes of the offset added.
  const int32_t termMinutes =
      terms[static_cast<size_t>(month.row)][static_cast<size_t>(month.entry)] + utcOffset / 60;
  r.K = static_cast<int16_t>(clockDays - termMinutes / 1440 + 1);
  r.DETAILS.MONTH_TERM_ROW = month.row;
  r.DETAILS.MONTH_TERM_ENTRY = month.entry;
  r.DETAILS.MONTH_TERM_MINUTES = termMinutes;

  // The animals are those of the pillars' branches: the year's, the month's, the hour's.
  SetAnimalsAndPillars(r, month.yearAnimal, month.monthAnimal);
  return birthMinutes;
}

void COMPUTE_SOLAR(ChartRecord& chart, int32_t utcOffset, LateRat lateRat,
                   const SolarTermsTable& terms) {
  COMPUTE_SOLAR(chart, utcOffset, lateRat, terms, TypedTime(chart));
}

void COMPUTE_SOLAR(ChartRecord& chart, int32_t utcOffset, LateRat lateRat,
                   const SolarTermsTable& terms, const ChartTime& time) {
  const int64_t birthMinutes = ComputeSolarPillars(chart, utcOffset, lateRat, terms, time);
  ComputeWheel(chart);
  ComputeDetails(chart, birthMinutes, utcOffset, terms);
  chart.SOLAR_TERMS = true;
}

}  // namespace horoscope
