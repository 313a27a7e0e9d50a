// The tables of the chart by the solar terms and its details: hidden stems, ten gods, na yin
// and the luck pillars.
#include "chart/solar_terms.h"

#include <cstddef>

namespace horoscope {

const char SOLAR_TERM_NAME[24][24] = {
    "Lesser Cold",    "Greater Cold",    "Start of Spring",  "Rain Water",
    "Waking of Insects", "Spring Equinox",  "Clear and Bright", "Grain Rain",
    "Start of Summer", "Grain Full",     "Grain in Ear",     "Summer Solstice",
    "Lesser Heat",    "Greater Heat",    "Start of Autumn",  "End of Heat",
    "White Dew",      "Autumn Equinox",  "Cold Dew",         "Descent of Frost",
    "Start of Winter", "Lesser Snow",    "Greater Snow",     "Winter Solstice"};

const char STEM_PINYIN[11][5] = {"",   "Jia",  "Yi",  "Bing", "Ding", "Wu",
                                 "Ji", "Geng", "Xin", "Ren",  "Gui"};
const char BRANCH_PINYIN[12][5] = {"Hai", "Zi", "Chou", "Yin",  "Mao", "Chen",
                                   "Si",  "Wu", "Wei",  "Shen", "You", "Xu"};
const char STEM_HANZI[11][4] = {"",   "\u7532", "\u4e59", "\u4e19", "\u4e01", "\u620a",
                                "\u5df1", "\u5e9a", "\u8f9b", "\u58ec", "\u7678"};
const char BRANCH_HANZI[12][4] = {"\u4ea5", "\u5b50", "\u4e11", "\u5bc5", "\u536f", "\u8fb0",
                                  "\u5df3", "\u5348", "\u672a", "\u7533", "\u9149", "\u620c"};
const char TEN_GOD_NAME[11][18] = {
    "Friend",          "Rob Wealth",     "Eating God",        "Hurting Officer",
    "Indirect Wealth", "Direct Wealth",  "Seven Killings",    "Direct Officer",
    "Indirect Resource", "Direct Resource", "Day Master"};
const char NA_YIN_NAME[30][22] = {
    "Gold in the Sea",   "Furnace Fire",       "Great Forest Wood",     "Roadside Earth",
    "Sword Edge Metal",  "Mountain Top Fire",  "Ravine Water",          "City Wall Earth",
    "White Wax Metal",   "Willow Wood",        "Spring Water",          "Roof Tile Earth",
    "Thunderbolt Fire",  "Pine and Cypress",   "Long River Water",      "Metal in the Sand",
    "Mountain Foot Fire", "Flatland Wood",     "Earth on the Wall",     "Gold Leaf Metal",
    "Lamp Fire",         "Heavenly River",     "Great Post Road Earth", "Hairpin Metal",
    "Mulberry Wood",     "Great Stream Water", "Sandy Earth",           "Fire in the Sky",
    "Pomegranate Wood",  "Great Sea Water"};

// By branch number as N holds it (0 is the twelfth branch, Hai).
const std::array<std::array<int16_t, 3>, 12> HIDDEN_STEMS = {{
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

TenGod TenGodOf(int stem, int day) {
  // Elements: a stem's is (stem - 1) / 2; the element after e is the one e produces, the one
  // two after it the one e controls. Odd stems are yang.
  const int relation = ((stem - 1) / 2 - (day - 1) / 2 + 5) % 5;
  const bool samePolarity = stem % 2 == day % 2;
  return static_cast<TenGod>(relation * 2 + (samePolarity ? 0 : 1));
}

namespace {

constexpr bool IsLeap(int year) { return IsLeapYear(year); }

constexpr int MonthLength(int year, int month) {
  return month == 2 && IsLeap(year) ? 29 : MONTH_LENGTH[month - 1];
}

// Days since 30 December 1899 of a Gregorian date from 1900 on.
constexpr int32_t DayNumber(int year, int month, int day) {
  const int y = year - 1900;
  int32_t days = 365 * y + (y + 3) / 4 - (y + 99) / 100 + (y + 299) / 400 + 1;
  for (int m = 1; m < month; ++m) days += MonthLength(year, m);
  return days + day;
}

// The Gregorian date of a day number (days since 30 December 1899, from 1 January 1900 on).
constexpr CivilDate DateOf(int32_t days) {
  int year = 1900 + static_cast<int>((days - 1) / 365.2425);
  while (DayNumber(year, 1, 1) > days) --year;
  while (DayNumber(year + 1, 1, 1) <= days) ++year;
  int rest = days - DayNumber(year, 1, 1);
  int month = 1;
  while (rest >= MonthLength(year, month)) rest -= MonthLength(year, month++);
  return {year, month, rest + 1};
}

static_assert(DayNumber(1900, 1, 1) == 2 && DayNumber(1902, 1, 1) == 732);
static_assert(DayNumber(2000, 3, 1) == 36586);
static_assert(DateOf(36586).year == 2000 && DateOf(36586).month == 3 && DateOf(36586).day == 1);

// The double hour of a time of day counted within its date: 0 from midnight to 00:59, then one
// every two hours, and 12 from 23:00 (the first double hour of the next date).
constexpr int DoubleHourOfDay(int minuteOfDay) { return (minuteOfDay / 60 + 1) / 2; }

}  // namespace

CivilDate DateOfDay(int32_t days) { return DateOf(days); }

LuckStart CountLuckStart(int64_t from, int64_t to) {
  LuckStart start;
  start.days = static_cast<int>(to / 1440 - from / 1440);
  start.doubleHours = DoubleHourOfDay(static_cast<int>(to % 1440)) -
                      DoubleHourOfDay(static_cast<int>(from % 1440));
  if (start.doubleHours < 0) start.doubleHours += 12, --start.days;
  if (start.doubleHours >= 12) start.doubleHours -= 12, ++start.days;
  const int months = start.days * 4 + start.doubleHours * 10 / 30;
  start.years = months / 12;
  start.months = months % 12;
  start.daysOf = start.doubleHours * 10 % 30;
  return start;
}

void ComputeDetails(ChartRecord& chart, int64_t birthMinutes, int32_t utcOffset,
                    const SolarTermsTable& terms) {
  ChartDetails& d = chart.DETAILS;
  const int16_t cyclic[4] = {chart.G, chart.E, chart.L, chart.H};
  const int day = chart.M[kDayPillar];
  for (int p = 0; p < 4; ++p) {
    d.CYCLIC[p] = cyclic[p];
    d.NA_YIN[p] = static_cast<int16_t>((cyclic[p] - 1) / 2);
    d.STEM_GOD[p] = p == kDayPillar ? DAY_MASTER : TenGodOf(chart.M[p], day);
    d.HIDDEN[p] = HIDDEN_STEMS[chart.N[p]];
    for (int h = 0; h < 3; ++h) {
      d.HIDDEN_GOD[p][h] = d.HIDDEN[p][h] != 0 ? TenGodOf(d.HIDDEN[p][h], day) : FRIEND;
    }
  }

  // Luck runs forward for a man of a yang year stem (odd) or a woman of a yin one, from the
  // birth to the next jie term; otherwise backward, from the month's jie term to the birth.
  const bool yangYear = chart.M[kYearPillar] % 2 == 1;
  d.LUCK_FORWARD = yangYear == (chart.QUERENT_SEX != 'f');
  int64_t termMinutes = d.MONTH_TERM_MINUTES;
  if (d.LUCK_FORWARD) {
    int row = d.MONTH_TERM_ROW, entry = d.MONTH_TERM_ENTRY + 2;
    if (entry == 24) ++row, entry = 0;
    termMinutes = (int64_t{terms[static_cast<std::size_t>(row)][static_cast<std::size_t>(entry)]} * 60 +
                   utcOffset) / 60;
  }
  const int64_t from = d.LUCK_FORWARD ? birthMinutes : termMinutes;
  const int64_t to = d.LUCK_FORWARD ? termMinutes : birthMinutes;
  const LuckStart start = CountLuckStart(from, to);
  d.SPAN_DAYS = static_cast<int16_t>(start.days);
  d.SPAN_DOUBLE_HOURS = static_cast<int16_t>(start.doubleHours);
  d.START_YEARS = static_cast<int16_t>(start.years);
  d.START_MONTHS = static_cast<int16_t>(start.months);
  d.START_DAYS = static_cast<int16_t>(start.daysOf);

  // The birth date moved on by the start: the years and months on the calendar (a day past
  // the end of a month runs into the next), then the days.
  int year = 1900 + chart.DOB_YEAR + d.START_YEARS;
  int month = chart.DOB_MONTH + d.START_MONTHS;
  if (month > 12) month -= 12, ++year;
  const CivilDate begins = DateOf(DayNumber(year, month, 1) + chart.DOB_DAY - 1 + d.START_DAYS);
  d.START_YEAR = static_cast<int16_t>(begins.year);
  d.START_MONTH = static_cast<int16_t>(begins.month);
  d.START_DAY = static_cast<int16_t>(begins.day);
  for (int k = 0; k < 8; ++k) {
    const int step = d.LUCK_FORWARD ? k + 1 : -(k + 1);
    d.LUCK[k] = LuckPillar{static_cast<int16_t>(begins.year + 10 * k),
                           static_cast<int16_t>(d.START_YEARS + 10 * k),
                           static_cast<int16_t>(((chart.L - 1 + step) % 60 + 60) % 60 + 1)};
  }
}

}  // namespace horoscope
