// The values of the chart's JSON form (--format json), each compared with a figure found
// another way: the day number and the day of the sixty-day cycle counted from the Gregorian date
// with the standard library; the hour pillar by the rule of the five rats, the year and month
// pillars from the Chinese date by the cycle of years and the rule of the five tigers; every
// stem's and branch's names, characters and elements from tables written out here; Chinese
// dates of the calendar almanac from the published calendar, those of the original almanac from
// the figures it was first given with. By the solar terms, the pillars of a birth well inside its
// solar month, the hidden stems, the ten gods, the na yin and the pillars of luck by their rules.
// At a place, the place as given, the zone's offset and summer time, and the true solar time from
// the longitude and an approximation of the equation of time of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using Json = nlohmann::json;

struct StemFacts {
  const char* name;
  const char* character;
  const char* element;
};
// The ten heavenly stems, 1 to 10.
const StemFacts kStems[11] = {{},
                              {"Jia", "甲", "Wood"},
                              {"Yi", "乙", "Wood"},
                              {"Bing", "丙", "Fire"},
                              {"Ding", "丁", "Fire"},
                              {"Wu", "戊", "Earth"},
                              {"Ji", "己", "Earth"},
                              {"Geng", "庚", "Metal"},
                              {"Xin", "辛", "Metal"},
                              {"Ren", "壬", "Water"},
                              {"Gui", "癸", "Water"}};

struct BranchFacts {
  const char* name;
  const char* character;
  const char* roman;
  const char* element;
  const char* animal;
};
// The twelve earthly branches, 1 (zi, the Rat) to 12 (hai, the Pig).
const BranchFacts kBranches[13] = {{},
                                   {"Zi", "子", "I", "Water", "Rat"},
                                   {"Chou", "丑", "II", "Earth", "Ox"},
                                   {"Yin", "寅", "III", "Wood", "Tiger"},
                                   {"Mao", "卯", "IV", "Wood", "Hare"},
                                   {"Chen", "辰", "V", "Earth", "Dragon"},
                                   {"Si", "巳", "VI", "Fire", "Snake"},
                                   {"Wu", "午", "VII", "Fire", "Horse"},
                                   {"Wei", "未", "VIII", "Earth", "Sheep"},
                                   {"Shen", "申", "IX", "Metal", "Monkey"},
                                   {"You", "酉", "X", "Metal", "Cock"},
                                   {"Xu", "戌", "XI", "Earth", "Dog"},
                                   {"Hai", "亥", "XII", "Water", "Pig"}};

// The element of the na yin of each pair of the cycle (1 and 2 gold in the sea, ..., 59 and 60
// water of the great sea): fifteen pairs, twice.
const char* NaYinElement(int cycle) {
  static const char* const kPairs[15] = {"Metal", "Fire",  "Wood",  "Earth", "Metal",
                                         "Fire",  "Water", "Earth", "Metal", "Wood",
                                         "Water", "Earth", "Fire",  "Wood",  "Water"};
  return kPairs[((cycle - 1) / 2) % 15];
}

int StemOf(int cycle) { return (cycle - 1) % 10 + 1; }
int BranchOf(int cycle) { return (cycle - 1) % 12 + 1; }
int CycleOf(int stem, int branch) {
  for (int n = 1; n <= 60; ++n) {
    if (StemOf(n) == stem && BranchOf(n) == branch) return n;
  }
  ADD_FAILURE() << "no pillar of stem " << stem << " and branch " << branch;
  return 0;
}

// Days from 30 December 1899, the count of the chart's day number.
int Days(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year(year) / month / day};
  const sys_days start{std::chrono::year(1899) / 12 / 30};
  return static_cast<int>((date - start).count());
}

// The day of the sixty-day cycle: 1 October 1949 was a jia-zi day, the first of the cycle.
int DayCycle(int year, int month, int day) {
  return ((Days(year, month, day) - Days(1949, 10, 1)) % 60 + 60) % 60 + 1;
}

// The hour pillar by the five rats: the double hour of the rat (23:00 to 00:59) of a day of stem
// 1 or 6 is jia-zi, of stem 2 or 7 bing-zi, and so on; each double hour adds one.
int HourCycle(int dayStem, int hour) {
  const int doubleHour = (hour + 1) % 24 / 2;
  const int ratStem = (dayStem - 1) % 5 * 2 + 1;
  return CycleOf((ratStem - 1 + doubleHour) % 10 + 1, doubleHour + 1);
}

// The year of the cycle: 1984 was a jia-zi year.
int YearCycle(int chineseYear) { return ((chineseYear - 1984) % 60 + 60) % 60 + 1; }

// The month pillar by the five tigers: the first month (yin, the Tiger) of a year of stem 1 or 6
// is bing-yin, of stem 2 or 7 wu-yin, and so on; month 11 is the Rat's.
int MonthCycle(int yearStem, int month) {
  const int tigerStem = ((yearStem - 1) % 5 * 2 + 2) % 10 + 1;
  return CycleOf((tigerStem - 1 + month - 1) % 10 + 1, (month + 1) % 12 + 1);
}

// Every value of one pillar, from its number in the cycle.
void ExpectPillar(const Json& pillar, int cycle, const std::string& which) {
  SCOPED_TRACE(which + " pillar, cycle " + std::to_string(cycle));
  const int stem = StemOf(cycle), branch = BranchOf(cycle);
  EXPECT_EQ(pillar["cycle"], cycle);
  EXPECT_EQ(pillar["stem"], stem);
  EXPECT_EQ(pillar["branch"], branch);
  EXPECT_EQ(pillar["stem_name"], kStems[stem].name);
  EXPECT_EQ(pillar["stem_character"], kStems[stem].character);
  EXPECT_EQ(pillar["element"], kStems[stem].element);
  EXPECT_EQ(pillar["branch_name"], kBranches[branch].name);
  EXPECT_EQ(pillar["branch_character"], kBranches[branch].character);
  EXPECT_EQ(pillar["roman"], kBranches[branch].roman);
  EXPECT_EQ(pillar["branch_element"], kBranches[branch].element);
  EXPECT_EQ(pillar["stem_branch_element"], NaYinElement(cycle));
}

struct Birth {
  int year, month, day, hour, minute;
  bool legacy = false;
  // The Chinese date of the day the almanac files the birth under, when it is known: the
  // month's day counts on through a leap month.
  int chineseYear = 0, chineseMonth = 0, chineseDay = 0;
};

std::string Born(const Birth& b) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", b.year, b.month, b.day, b.hour,
                b.minute);
  return text;
}

void PrintTo(const Birth& b, std::ostream* os) { *os << Born(b) << (b.legacy ? " legacy" : ""); }

Json ChartJson(const std::vector<std::string>& args, const std::string& born) {
  flow_test::TempDir dir("json-values");
  std::vector<std::string> all = {"--name", "Ann", "--sex",    "f",
                                  "--born", born,  "--format", "json"};
  all.insert(all.end(), args.begin(), args.end());
  const flow_test::Run run = flow_test::RunHoroscope(all, "", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return run.status == 0 ? Json::parse(run.out) : Json::object();
}

// The calendar almanac at each double hour of 1 January 2000 (a day of stem 5: its hours run
// from ren-zi, 49, to gui-hai, 60, the last of the cycle, and hold every stem and branch), on
// the first day of the cycle, in a leap month, at a New Year and on the last day served; the
// original almanac at the dates of its first figures, at its first and last day.
std::vector<Birth> MoonBirths() {
  std::vector<Birth> births;
  for (int hour = 0; hour <= 22; hour += 2) {
    // At 00:30 the almanac files the birth under the day before.
    births.push_back({2000, 1, 1, hour, 30, false, 1999, 11, hour == 0 ? 24 : 25});
  }
  births.push_back({1949, 10, 1, 0, 30, false, 1949, 8, 9});
  births.push_back({1949, 10, 1, 12, 0, false, 1949, 8, 10});
  births.push_back({2020, 5, 22, 12, 0, false, 2020, 4, 30});
  births.push_back({2020, 5, 23, 12, 0, false, 2020, 4, 31});  // the leap fourth month
  births.push_back({2020, 6, 1, 12, 0, false, 2020, 4, 40});
  births.push_back({2020, 6, 21, 12, 0, false, 2020, 5, 1});
  births.push_back({1984, 2, 1, 12, 0, false, 1983, 12, 30});
  births.push_back({1984, 2, 2, 12, 0, false, 1984, 1, 1});
  births.push_back({2005, 7, 20, 11, 5, false, 2005, 6, 15});
  births.push_back({2099, 12, 31, 23, 59});
  births.push_back({1970, 7, 20, 8, 15, true, 1970, 6, 18});
  births.push_back({1988, 2, 14, 1, 0, true, 1988, 1, 1});
  births.push_back({1988, 2, 14, 0, 30, true, 1987, 12, 26});
  births.push_back({1923, 6, 1, 12, 0, true});
  births.push_back({1902, 1, 1, 0, 0, true, 1901, 11, 21});
  births.push_back({1990, 12, 31, 23, 59, true, 1990, 11, 15});
  return births;
}

class MoonChartJson : public ::testing::TestWithParam<Birth> {};

std::string MoonName(const ::testing::TestParamInfo<Birth>& info) {
  const Birth& b = info.param;
  std::string name = Born(b);
  for (char& c : name) {
    if (c == '-' || c == ':') c = '_';
  }
  return name + (b.legacy ? "_legacy" : "");
}

INSTANTIATE_TEST_SUITE_P(Births, MoonChartJson, ::testing::ValuesIn(MoonBirths()), MoonName);

TEST_P(MoonChartJson, ValuesAreThoseOfTheCalendarsRules) {
  const Birth& b = GetParam();
  const std::string born = Born(b);
  const Json j = ChartJson(
      b.legacy ? std::vector<std::string>{"--legacy-almanac"} : std::vector<std::string>{}, born);
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j["name"], "Ann");
  EXPECT_EQ(j["sex"], "f");
  EXPECT_EQ(j["born"], born);
  EXPECT_EQ(j["chart_time"], born);
  EXPECT_EQ(j["almanac"], b.legacy ? "legacy" : "calendar");
  EXPECT_EQ(j["solar_terms"], false);
  // A birth in hour 0 is filed under the day before; its day pillar is its own day's.
  EXPECT_EQ(j["day_number"], Days(b.year, b.month, b.day) - (b.hour == 0 ? 1 : 0));
  EXPECT_EQ(j["double_hour"], (b.hour + 1) % 24 / 2);
  const Json& date = j["chinese_date"];
  if (b.chineseYear != 0) {
    EXPECT_EQ(date["year"], b.chineseYear);
    EXPECT_EQ(date["month"], b.chineseMonth);
    EXPECT_EQ(date["day"], b.chineseDay);
  }
  EXPECT_EQ(date["leap"], false);

  const int day = DayCycle(b.year, b.month, b.day);
  const int year = YearCycle(date["year"]);
  const int month = MonthCycle(StemOf(year), date["month"]);
  ExpectPillar(j["pillars"]["hour"], HourCycle(StemOf(day), b.hour), "hour");
  ExpectPillar(j["pillars"]["day"], day, "day");
  ExpectPillar(j["pillars"]["month"], month, "month");
  ExpectPillar(j["pillars"]["year"], year, "year");
  EXPECT_EQ(j["year_animal"], kBranches[BranchOf(year)].animal);
  EXPECT_EQ(j["year_element"], kStems[StemOf(year)].element);
  // By the moon the month's animal is that of the month's number (month 1 the Rat), and the
  // day's that of the double hour.
  EXPECT_EQ(j["month_animal"], kBranches[date["month"].get<int>()].animal);
  EXPECT_EQ(j["day_animal"], kBranches[(b.hour + 1) % 24 / 2 + 1].animal);
}

// The ten gods of a stem to the day's stem (the day master): the same element is a friend or,
// of the other polarity, rob wealth; the element the day master gives birth to the eating god
// or the hurting officer; the one it overcomes wealth; the one that overcomes it the seven
// killings or the direct officer; the one that gives birth to it a resource. The first of each
// pair is of the same polarity.
const char* TenGod(int dayStem, int stem) {
  const int self = (dayStem - 1) / 2, other = (stem - 1) / 2;  // Wood, Fire, Earth, Metal, Water
  const bool same = (dayStem - stem) % 2 == 0;
  switch ((other - self + 5) % 5) {
    case 0:
      return same ? "Friend" : "Rob Wealth";
    case 1:
      return same ? "Eating God" : "Hurting Officer";
    case 2:
      return same ? "Indirect Wealth" : "Direct Wealth";
    case 3:
      return same ? "Seven Killings" : "Direct Officer";
    default:
      return same ? "Indirect Resource" : "Direct Resource";
  }
}

// The stems hidden in each branch, the main one first.
const std::vector<int> kHidden[13] = {{},         {10},      {6, 10, 8}, {1, 3, 5}, {2},
                                      {5, 2, 10}, {3, 7, 5}, {4, 6},     {6, 4, 2}, {7, 9, 5},
                                      {8},        {5, 8, 4}, {9, 1}};

struct TermBirth {
  int year, month, day, hour, minute;  // from the 10th to the 28th: well inside a solar month
  char sex;
  const char* direction;  // of the luck: forward for a man of a yang year, a woman of a yin one
};

// Both directions of the luck for either sex, a birth in January (still the year before, in
// the Ox's month), the hour of the rat after midnight and before 23:00.
const TermBirth kTermBirths[] = {
    {1970, 7, 20, 8, 15, 'f', "backward"},   // geng-xu, a yang year
    {1962, 3, 15, 14, 30, 'm', "forward"},   // ren-yin, yang
    {1983, 11, 20, 4, 10, 'f', "forward"},   // gui-hai, yin
    {1993, 5, 16, 22, 40, 'm', "backward"},  // gui-you, yin
    {1991, 1, 15, 0, 45, 'f', "backward"},   // still geng-wu, yang
    {2099, 12, 28, 19, 0, 'm', "backward"},  // ji-wei, yin
};

void PrintTo(const TermBirth& b, std::ostream* os) {
  *os << Born({b.year, b.month, b.day, b.hour, b.minute}) << " " << b.sex;
}

class SolarTermsChartJson : public ::testing::TestWithParam<TermBirth> {};

INSTANTIATE_TEST_SUITE_P(Births, SolarTermsChartJson, ::testing::ValuesIn(kTermBirths));

TEST_P(SolarTermsChartJson, ValuesAreThoseOfTheRules) {
  const TermBirth& b = GetParam();
  const std::string born = Born({b.year, b.month, b.day, b.hour, b.minute});
  flow_test::TempDir dir("json-terms");
  const flow_test::Run run =
      flow_test::RunHoroscope({"--name", "Ann", "--sex", std::string(1, b.sex), "--born", born,
                               "--format", "json", "--solar-terms"},
                              "", dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const Json j = Json::parse(run.out);
  EXPECT_EQ(j["solar_terms"], true);

  // The year turns at the Start of Spring (early February), the month at the term of early
  // in each Gregorian month: the solar month of the 10th to the 28th of month m has the branch
  // of Chinese month m - 1 (February the Tiger's, January the Ox's of the year before).
  const int yearNumber = b.month == 1 ? b.year - 1 : b.year;
  const int year = YearCycle(yearNumber);
  const int chineseMonth = (b.month + 10) % 12 + 1;
  const int month = MonthCycle(StemOf(year), chineseMonth);
  const int day = DayCycle(b.year, b.month, b.day);
  const int hour = HourCycle(StemOf(day), b.hour);
  const int cycles[4] = {hour, day, month, year};
  const char* keys[4] = {"hour", "day", "month", "year"};
  for (int p = 0; p < 4; ++p) ExpectPillar(j["pillars"][keys[p]], cycles[p], keys[p]);
  EXPECT_EQ(j["year_animal"], kBranches[BranchOf(year)].animal);
  EXPECT_EQ(j["month_animal"], kBranches[BranchOf(month)].animal);
  EXPECT_EQ(j["day_animal"], kBranches[BranchOf(hour)].animal);

  const int dayStem = StemOf(day);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(keys[p]);
    const std::vector<int>& hidden = kHidden[BranchOf(cycles[p])];
    const Json& stems = j["hidden_stems"][keys[p]];
    ASSERT_EQ(stems.size(), hidden.size());
    EXPECT_EQ(stems[0], hidden[0]);  // the main stem; the order of the others varies by school
    EXPECT_EQ(stems.get<std::set<int>>(), std::set<int>(hidden.begin(), hidden.end()));
    const Json& gods = j["ten_gods"][keys[p]];
    EXPECT_EQ(gods["stem"], p == 1 ? "Day Master" : TenGod(dayStem, StemOf(cycles[p])));
    ASSERT_EQ(gods["hidden"].size(), stems.size());
    for (size_t h = 0; h < stems.size(); ++h) {
      EXPECT_EQ(gods["hidden"][h], TenGod(dayStem, stems[h].get<int>()));
    }
    EXPECT_EQ(j["na_yin"][keys[p]]["element"], NaYinElement(cycles[p]));
  }

  // The pillars of luck step from the month pillar through the cycle, ten years each, the
  // first from the birth's day plus the years, months and days of the start.
  const Json& luck = j["luck"];
  EXPECT_EQ(luck["direction"], b.direction);
  const int step = std::string(b.direction) == "forward" ? 1 : -1;
  const int startYears = luck["start"]["years"];
  EXPECT_GE(startYears, 0);
  EXPECT_LE(startYears, 10);
  EXPECT_GE(luck["start"]["months"], 0);
  EXPECT_LE(luck["start"]["months"], 11);
  EXPECT_GE(luck["start"]["days"], 0);
  EXPECT_LE(luck["start"]["days"], 30);
  ASSERT_EQ(luck["pillars"].size(), 8u);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("luck pillar " + std::to_string(k));
    const Json& pillar = luck["pillars"][k];
    const int cycle = ((month - 1 + step * (k + 1)) % 60 + 60) % 60 + 1;
    EXPECT_EQ(pillar["stem"], StemOf(cycle));
    EXPECT_EQ(pillar["branch"], BranchOf(cycle));
    EXPECT_EQ(pillar["age"], startYears + 10 * k);
    using namespace std::chrono;
    const year_month_day from = std::chrono::year(b.year + startYears + 10 * k) / b.month /
                                b.day;  // the 10th to the 28th: any month has the day
    const year_month_day begins{sys_days(from + months(luck["start"]["months"].get<int>())) +
                                days(luck["start"]["days"].get<int>())};
    EXPECT_EQ(pillar["start_year"], static_cast<int>(begins.year()));
  }
}

// The equation of time in minutes, true solar less mean solar time, by the usual Fourier
// series of the fractional year (within half a minute).
double EquationOfTime(int dayOfYear, double utcHour) {
  const double pi = std::acos(-1.0);
  const double g = 2 * pi / 365 * (dayOfYear - 1 + (utcHour - 12) / 24);
  return 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                   0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
}

struct PlaceBirth {
  const char* born;
  std::vector<std::string> where;
  Json place;        // name, country, zone, offset and summer time as they are known
  double latitude;   // NaN without a city
  double longitude;  // of the city, or as given
  int offsetMinutes;
};

const double kNone = std::nan("");

void PrintTo(const PlaceBirth& b, std::ostream* os) { *os << b.born << " " << b.where[1]; }

class PlaceChartJson : public ::testing::TestWithParam<PlaceBirth> {};

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceChartJson,
    ::testing::Values(PlaceBirth{"1980-01-20T08:15",
                                 {"--place", "Lhasa"},
                                 {{"name", "Lhasa"},
                                  {"country", "China"},
                                  {"zone", "Asia/Shanghai"},
                                  {"utc_offset", "+08:00"},
                                  {"dst", false}},
                                 29.65,
                                 91.10,
                                 480},
                      PlaceBirth{"2021-07-14T02:30",
                                 {"--place", "New York"},
                                 {{"name", "New York"},
                                  {"country", "United States"},
                                  {"zone", "America/New_York"},
                                  {"utc_offset", "-04:00"},
                                  {"dst", true}},
                                 40.71,
                                 -74.01,
                                 -240},
                      // West Germany kept no summer time from 1950 to 1979.
                      PlaceBirth{"1955-06-01T00:20",
                                 {"--longitude", "13.4", "--zone", "Europe/Berlin"},
                                 {{"name", nullptr},
                                  {"country", nullptr},
                                  {"zone", "Europe/Berlin"},
                                  {"utc_offset", "+01:00"},
                                  {"dst", false}},
                                 kNone,
                                 13.4,
                                 60},
                      PlaceBirth{"1990-11-03T12:00",
                                 {"--longitude", "-0.1", "--zone", "Europe/London"},
                                 {{"name", nullptr},
                                  {"country", nullptr},
                                  {"zone", "Europe/London"},
                                  {"utc_offset", "+00:00"},
                                  {"dst", false}},
                                 kNone,
                                 -0.1,
                                 0}));

TEST_P(PlaceChartJson, ThePlaceAndTheTrueSolarTime) {
  const PlaceBirth& b = GetParam();
  const Json j = ChartJson(b.where, b.born);
  ASSERT_FALSE(j.empty());
  const Json& place = j["place"];
  for (const char* key : {"name", "country", "zone", "utc_offset", "dst"}) {
    EXPECT_EQ(place[key], b.place[key]) << key;
  }
  if (std::isnan(b.latitude)) {
    EXPECT_TRUE(place["latitude"].is_null());
    EXPECT_EQ(place["longitude"], b.longitude);
  } else {
    EXPECT_NEAR(place["latitude"].get<double>(), b.latitude, 0.01);
    EXPECT_NEAR(place["longitude"].get<double>(), b.longitude, 0.01);
  }

  // Universal time, four minutes for each degree east, and the equation of time.
  int year, month, day, hour, minute;
  ASSERT_EQ(std::sscanf(b.born, "%d-%d-%dT%d:%d", &year, &month, &day, &hour, &minute), 5);
  const double utcMinutes = Days(year, month, day) * 1440.0 + hour * 60 + minute - b.offsetMinutes;
  const int utcDay = static_cast<int>(std::floor(utcMinutes / 1440));
  const int dayOfYear = utcDay - Days(year, 1, 1) + 1;  // none of these births is near New Year
  const double utcHour = (utcMinutes - utcDay * 1440.0) / 60;
  const double sun =
      utcMinutes + 4 * place["longitude"].get<double>() + EquationOfTime(dayOfYear, utcHour);
  const int sunDay = static_cast<int>(std::floor(sun / 1440));
  const double sunSeconds = (sun - sunDay * 1440.0) * 60;

  int h = 0, m = 0, s = 0;
  ASSERT_EQ(std::sscanf(j["true_solar_time"].get<std::string>().c_str(), "%d:%d:%d", &h, &m, &s),
            3);
  double shown = h * 3600 + m * 60 + s;
  // The chart is cast for the day and the minute of the true solar time.
  const std::string chartTime = j["chart_time"];
  int cy, cm, cd, ch, cmin;
  ASSERT_EQ(std::sscanf(chartTime.c_str(), "%d-%d-%dT%d:%d", &cy, &cm, &cd, &ch, &cmin), 5);
  EXPECT_EQ(ch, h);
  EXPECT_EQ(cmin, m);
  shown += (Days(cy, cm, cd) - sunDay) * 86400.0;
  EXPECT_NEAR(shown, sunSeconds, 45) << j["true_solar_time"] << " at " << chartTime;
  EXPECT_EQ(j["day_number"], Days(cy, cm, cd) - (ch == 0 ? 1 : 0));
}

}  // namespace
