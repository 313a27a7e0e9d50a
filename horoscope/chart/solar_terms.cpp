// The tables of the chart by the solar terms and its details: hidden stems, ten gods, na yin
// and the luck pillars.
#include "chart/solar_terms.h"

#include <cstddef>

namespace horoscope {

const char SOLAR_TERM_NAME[24][24] = {
    "Lesser Cold",       "Greater Cold",   "Start of Spring",  "Rain Water",
    "Waking of Insects", "Spring Equinox", "Clear and Bright", "Grain Rain",
    "Start of Summer",   "Grain Full",     "Grain in Ear",     "Summer Solstice",
    "Lesser Heat",       "Greater Heat",   "Start of Autumn",  "End of Heat",
    "White Dew",         "Autumn Equinox", "Cold Dew",         "Descent of Frost",
    "Start of Winter",   "Lesser Snow",    "Greater Snow",     "Winter Solstice"};

const char STEM_PINYIN[11][5] = {"",   "Jia",  "Yi",  "Bing", "Ding", "Wu",
                                 "Ji", "Geng", "Xin", "Ren",  "Gui"};
const char BRANCH_PINYIN[12][5] = {"Hai", "Zi", "Chou", "Yin",  "Mao", "Chen",
                                   "Si",  "Wu", "Wei",  "Shen", "You", "Xu"};
const char STEM_HANZI[11][4] = {"",       "\u7532", "\u4e59", "\u4e19", "\u4e01", "\u620a",
                                "\u5df1", "\u5e9a", "\u8f9b", "\u58ec", "\u7678"};
const char BRANCH_HANZI[12][4] = {"\u4ea5", "\u5b50", "\u4e11", "\u5bc5", "\u536f", "\u8fb0",
                                  "\u5df3", "\u5348", "\u672a", "\u7533", "\u9149", "\u620c"};
const char TEN_GOD_NAME[11][18] = {"Friend",          "Rob Wealth",      "Eating God",
                                   "Hurting Officer", "Indirect Wealth", "Direct Wealth",
                                   "Seven Killings",  "Direct Officer",  "Indirect Resource",
                                   "Direct Resource", "Day Master"};
const char NA_YIN_NAME[30][22] = {
    "Metal in the Sea",   "Furnace Fire",          "Great Forest Wood",     "Roadside Earth",
    "Sword Edge Metal",   "Mountain Top Fire",     "Ravine Water",          "City Wall Earth",
    "White Wax Metal",    "Willow Wood",           "Spring Water",          "Roof Tile Earth",
    "Thunderbolt Fire",   "Pine and Cypress Wood", "Long River Water",      "Metal in the Sand",
    "Mountain Foot Fire", "Flatland Wood",         "Earth on the Wall",     "Gold Leaf Metal",
    "Lamp Fire",          "Heavenly River Water",  "Great Post Road Earth", "Hairpin Metal",
    "Mulberry Wood",      "Great Stream Water",    "Sandy Earth",           "Fire in the Sky",
    "Pomegranate Wood",   "Great Sea Water"};

namespace {

// By branch number as N holds it (0 is the twelfth branch, Hai).
constexpr std::array<std::array<int16_t, 3>, 12> kHiddenStems = {{
    {{9, 1, 0}},   // Hai: Ren Jia
    {{10, 0, 0}},  // Zi: Gui
    {{6, 10, 8}},  // Chou: Ji Gui Xin
    {{1, 3, 5}},   // Yin: Jia Bing Wu
    {{2, 0, 0}},   // Mao: Yi
    {{5, 2, 10}},  // Chen: Wu Yi Gui
    {{3, 7, 5}},   // Si: Bing Geng Wu
    {{4, 6, 0}},   // Wu: Ding Ji
    {{6, 4, 2}},   // Wei: Ji Ding Yi
    {{7, 9, 5}},   // Shen: Geng Ren Wu
    {{8, 0, 0}},   // You: Xin
    {{5, 8, 4}},   // Xu: Wu Xin Ding
}};

}  // namespace

const std::array<std::array<int16_t, 3>, 12> HIDDEN_STEMS = kHiddenStems;

namespace {

// The calendar arithmetic reads small tables made when the program is built, so that a chart
// costs no loop over years or months.
inline constexpr int kFirstTableYear = 1900;
inline constexpr int kTableYears = 221;  // 1900 to 2120: every start of luck lies before 2111

// Days before each month of a common and of a leap year, and the month of each day of the year.
constexpr std::array<std::array<int16_t, 13>, 2> kDaysBefore = [] {
  std::array<std::array<int16_t, 13>, 2> t{};
  for (int leap = 0; leap < 2; ++leap) {
    for (int month = 1; month <= 12; ++month) {
      const int length = MONTH_LENGTH[month - 1] + (leap && month == 2 ? 1 : 0);
      t[leap][month] = static_cast<int16_t>(t[leap][month - 1] + length);
    }
  }
  return t;
}();
constexpr std::array<std::array<int8_t, 366>, 2> kMonthOfDay = [] {
  std::array<std::array<int8_t, 366>, 2> t{};
  for (int leap = 0; leap < 2; ++leap) {
    for (int month = 1; month <= 12; ++month) {
      for (int d = kDaysBefore[leap][month - 1]; d < kDaysBefore[leap][month]; ++d) {
        t[leap][d] = static_cast<int8_t>(month);
      }
    }
  }
  return t;
}();
// The day number of 1 January of each year (30 December 1899 is day 0).
constexpr std::array<int32_t, kTableYears + 1> kFirstOfYear = [] {
  std::array<int32_t, kTableYears + 1> t{};
  t[0] = 2;
  for (int y = 0; y < kTableYears; ++y)
    t[y + 1] = t[y] + (IsLeapYear(kFirstTableYear + y) ? 366 : 365);
  return t;
}();

// 1 for a leap year, from the table rather than the rule's three divisions.
constexpr int Leap(int year) {
  const int y = year - kFirstTableYear;
  return kFirstOfYear[y + 1] - kFirstOfYear[y] - 365;
}

constexpr int32_t DayNumber(int year, int month, int day) {
  return kFirstOfYear[year - kFirstTableYear] + kDaysBefore[Leap(year)][month - 1] + day - 1;
}

constexpr CivilDate DateOf(int32_t days) {
  // The year from the mean length of four years, put right by at most one.
  int y = static_cast<int>(static_cast<uint32_t>(days - 2) * 4 / 1461);
  if (kFirstOfYear[y] > days) --y;
  if (kFirstOfYear[y + 1] <= days) ++y;
  const int year = kFirstTableYear + y;
  const int leap = kFirstOfYear[y + 1] - kFirstOfYear[y] - 365;
  const int dayOfYear = days - kFirstOfYear[y];
  const int month = kMonthOfDay[leap][dayOfYear];
  return {year, month, dayOfYear - kDaysBefore[leap][month - 1] + 1};
}

static_assert(DayNumber(1900, 1, 1) == 2 && DayNumber(1902, 1, 1) == 732);
static_assert(DayNumber(2000, 3, 1) == 36586);
static_assert(DateOf(36586).year == 2000 && DateOf(36586).month == 3 && DateOf(36586).day == 1);
static_assert(DateOf(36585).month == 2 && DateOf(36585).day == 29);
static_assert(DateOf(DayNumber(2100, 3, 1)).day == 1 &&
              DateOf(DayNumber(2100, 3, 1) - 1).day == 28);
static_assert(DateOf(DayNumber(2110, 12, 31)).year == 2110 &&
              DateOf(DayNumber(2111, 1, 1)).year == 2111);

// The ten god of each stem (1 to 10; 0, no stem, counts as a Friend) against each day stem.
// Elements: a stem's is (stem - 1) / 2; the element after e is the one e produces, the one two
// after it the one e controls. Odd stems are yang.
constexpr std::array<std::array<TenGod, 11>, 11> kTenGods = [] {
  std::array<std::array<TenGod, 11>, 11> t{};
  for (int day = 1; day <= 10; ++day) {
    for (int stem = 1; stem <= 10; ++stem) {
      const int relation = ((stem - 1) / 2 - (day - 1) / 2 + 5) % 5;
      t[day][stem] = static_cast<TenGod>(relation * 2 + (stem % 2 == day % 2 ? 0 : 1));
    }
  }
  return t;
}();

// The ten gods of the hidden stems of each branch (number as N holds it) against each day stem.
constexpr std::array<std::array<std::array<TenGod, 3>, 12>, 11> kHiddenGods = [] {
  std::array<std::array<std::array<TenGod, 3>, 12>, 11> t{};
  for (int day = 1; day <= 10; ++day) {
    for (int branch = 0; branch < 12; ++branch) {
      for (int h = 0; h < 3; ++h) t[day][branch][h] = kTenGods[day][kHiddenStems[branch][h]];
    }
  }
  return t;
}();

// The luck pillars from each month pillar (cyclic number 1 to 60), backward and forward.
constexpr std::array<std::array<std::array<int16_t, 8>, 61>, 2> kLuckCyclic = [] {
  std::array<std::array<std::array<int16_t, 8>, 61>, 2> t{};
  for (int forward = 0; forward < 2; ++forward) {
    for (int month = 1; month <= 60; ++month) {
      for (int k = 0; k < 8; ++k) {
        const int step = forward ? k + 1 : 60 - (k + 1);
        t[forward][month][k] = static_cast<int16_t>((month - 1 + step) % 60 + 1);
      }
    }
  }
  return t;
}();

// The double hour of a time of day counted within its date: 0 from midnight to 00:59, then one
// every two hours, and 12 from 23:00 (the first double hour of the next date).
constexpr uint32_t DoubleHourOfDay(uint32_t minuteOfDay) { return (minuteOfDay / 60 + 1) / 2; }

}  // namespace

TenGod TenGodOf(int stem, int day) { return kTenGods[day][stem]; }

CivilDate DateOfDay(int32_t days) { return DateOf(days); }

namespace {

// Both ends as a date (day number) and a double hour of the date (0 to 12).
inline LuckStart CountStart(uint32_t fromDay, uint32_t fromHour, uint32_t toDay, uint32_t toHour) {
  // Twelve double hours added and taken back as a day, so that the count stays positive.
  const uint32_t hours = 12 + toHour - fromHour;  // 0 to 24
  const uint32_t carry = hours / 12;              // 0 borrows a day
  const uint32_t doubleHours = hours - carry * 12;
  const uint32_t days = toDay - fromDay + carry - 1;
  const uint32_t months = days * 4 + doubleHours / 3;
  LuckStart start;
  start.days = static_cast<int>(days);
  start.doubleHours = static_cast<int>(doubleHours);
  start.years = static_cast<int>(months / 12);
  start.months = static_cast<int>(months % 12);
  start.daysOf = static_cast<int>(doubleHours % 3 * 10);
  return start;
}

}  // namespace

// Minutes from 1899 to 2100 are positive and fit 32 bits, where division by a constant is
// shortest unsigned.
struct DayAndHour {
  uint32_t day, doubleHour;
};
inline DayAndHour DayAndHourOf(int64_t minutes) {
  const uint32_t m = static_cast<uint32_t>(minutes), day = m / 1440;
  return {day, DoubleHourOfDay(m - day * 1440)};
}

LuckStart CountLuckStart(int64_t from, int64_t to) {
  const DayAndHour a = DayAndHourOf(from), b = DayAndHourOf(to);
  return CountStart(a.day, a.doubleHour, b.day, b.doubleHour);
}

void ComputeDetails(ChartRecord& chart, int64_t birthMinutes, int32_t utcOffset,
                    const SolarTermsTable& terms) {
  ChartDetails& d = chart.DETAILS;
  const int16_t cyclic[4] = {chart.G, chart.E, chart.L, chart.H};
  const int day = chart.M[kDayPillar];
  for (int p = 0; p < 4; ++p) {
    d.CYCLIC[p] = cyclic[p];
    d.NA_YIN[p] = static_cast<int16_t>((cyclic[p] - 1) / 2);
    d.STEM_GOD[p] = kTenGods[day][chart.M[p]];
    d.HIDDEN[p] = kHiddenStems[chart.N[p]];
    d.HIDDEN_GOD[p] = kHiddenGods[day][chart.N[p]];
  }
  d.STEM_GOD[kDayPillar] = DAY_MASTER;

  // Luck runs forward for a man of a yang year stem (odd) or a woman of a yin one, from the
  // birth to the next jie term; otherwise backward, from the month's jie term to the birth.
  const bool yangYear = chart.M[kYearPillar] % 2 == 1;
  d.LUCK_FORWARD = yangYear == (chart.QUERENT_SEX != 'f');
  // The next jie term, read whichever way luck runs (a birth in December 2099 still has its
  // next term in 2100).
  const bool nextYear = d.MONTH_TERM_ENTRY == 22;
  const int32_t next = terms[static_cast<std::size_t>(d.MONTH_TERM_ROW + nextYear)]
                            [static_cast<std::size_t>(nextYear ? 0 : d.MONTH_TERM_ENTRY + 2)] +
                       utcOffset / 60;
  const DayAndHour term = DayAndHourOf(d.LUCK_FORWARD ? next : d.MONTH_TERM_MINUTES);
  // The birth's date is the day number, its double hour that of its hour.
  const DayAndHour birth{static_cast<uint32_t>(birthMinutes) / 1440,
                         static_cast<uint32_t>(chart.DOB_HOUR + 1) / 2};
  const DayAndHour& from = d.LUCK_FORWARD ? birth : term;
  const DayAndHour& to = d.LUCK_FORWARD ? term : birth;
  const LuckStart start = CountStart(from.day, from.doubleHour, to.day, to.doubleHour);
  d.SPAN_DAYS = static_cast<int16_t>(start.days);
  d.SPAN_DOUBLE_HOURS = static_cast<int16_t>(start.doubleHours);
  d.START_YEARS = static_cast<int16_t>(start.years);
  d.START_MONTHS = static_cast<int16_t>(start.months);
  d.START_DAYS = static_cast<int16_t>(start.daysOf);

  // The birth date moved on by the start: the years and months on the calendar (a day past
  // the end of a month runs into the next), then the days.
  // A start of at most 29 days runs over one month end at most. Counted without branches.
  int year = 1900 + chart.DOB_YEAR + d.START_YEARS;
  int month = chart.DOB_MONTH + d.START_MONTHS;
  int carry = month > 12;
  month -= 12 * carry;
  year += carry;
  const int leap = Leap(year);
  const int length = kDaysBefore[leap][month] - kDaysBefore[leap][month - 1];
  int dayOfMonth = chart.DOB_DAY + d.START_DAYS;
  const int over = dayOfMonth > length;
  dayOfMonth -= length * over;
  month += over;
  carry = month > 12;
  month -= 12 * carry;
  year += carry;
  const CivilDate begins{year, month, dayOfMonth};
  d.START_YEAR = static_cast<int16_t>(begins.year);
  d.START_MONTH = static_cast<int16_t>(begins.month);
  d.START_DAY = static_cast<int16_t>(begins.day);
  // Each decade one pillar on through the cycle from the month's, or one back.
  const std::array<int16_t, 8>& cycle = kLuckCyclic[d.LUCK_FORWARD][chart.L];
  for (int k = 0; k < 8; ++k) {
    d.LUCK[k] = LuckPillar{static_cast<int16_t>(begins.year + 10 * k),
                           static_cast<int16_t>(d.START_YEARS + 10 * k), cycle[k]};
  }
}

}  // namespace horoscope
