// The birth's instant from the clock time at a place: the zone's offset and summer time on
// that date, clock times skipped or repeated, the equation of time and the true solar time.
#include "place/birth_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "place/solar_time.h"

namespace horoscope {
namespace {

Place City(const char* name) {
  const PlaceSearch search = FindPlaces(name);
  EXPECT_EQ(search.cities.size(), 1u) << name;
  return search.cities.empty() ? Place{} : search.cities.front();
}

int64_t Utc(int y, int m, int d, int hour, int minute) {
  using namespace std::chrono;
  const sys_seconds t = sys_days(year(y) / m / d) + hours(hour) + minutes(minute);
  return t.time_since_epoch().count();
}

BirthTime Resolved(const char* city, CivilTime clock) {
  const BirthTimeResult r = ResolveBirthTime(City(city), clock);
  EXPECT_EQ(r.fault, BirthTimeFault::kNone) << city << " " << r.reason;
  return r.birth;
}

TEST(ResolveBirthTime, TheZoneOffsetAndSummerTimeOfThatDate) {
  const struct {
    const char* city;
    CivilTime clock;
    int offset;  // hours
    int summer;  // hours of summer time
    const char* abbreviation;
    int64_t utc;
  } cases[] = {
      // China kept summer time from 1986 to 1991: 08:15 in July 1988 is 07:15 standard time.
      {"Beijing", {1988, 7, 1, 8, 15}, 9, 1, "CDT", Utc(1988, 6, 30, 23, 15)},
      {"Beijing", {1988, 1, 1, 8, 15}, 8, 0, "CST", Utc(1988, 1, 1, 0, 15)},
      {"New York", {1970, 7, 20, 8, 15}, -4, 1, "EDT", Utc(1970, 7, 20, 12, 15)},
      {"New York", {1970, 1, 20, 8, 15}, -5, 0, "EST", Utc(1970, 1, 20, 13, 15)},
      // British double summer time, on top of the summer time kept through the winter.
      {"London, England", {1941, 6, 15, 12, 0}, 2, 2, "BDST", Utc(1941, 6, 15, 10, 0)},
      {"London, England", {1941, 1, 15, 12, 0}, 1, 1, "BST", Utc(1941, 1, 15, 11, 0)},
      {"Urumqi", {1990, 3, 1, 12, 0}, 6, 0, "+06", Utc(1990, 3, 1, 6, 0)},
  };
  for (const auto& c : cases) {
    const BirthTime b = Resolved(c.city, c.clock);
    EXPECT_EQ(b.utcOffset, c.offset * 3600) << c.city << " " << c.clock.year;
    EXPECT_EQ(b.summerTime, c.summer != 0) << c.city << " " << c.clock.year;
    EXPECT_EQ(b.summerOffset, c.summer * 3600) << c.city << " " << c.clock.year;
    EXPECT_EQ(b.abbreviation, c.abbreviation) << c.city << " " << c.clock.year;
    EXPECT_EQ(b.utc, c.utc) << c.city << " " << c.clock.year;
    EXPECT_FALSE(b.repeated);
  }
  // The standard time of the Beijing birth of 1 July 1988 at 08:15: 07:15.
  const BirthTime beijing = Resolved("Beijing", {1988, 7, 1, 8, 15});
  const int64_t standard = beijing.utc + beijing.utcOffset - beijing.summerOffset;
  EXPECT_EQ(standard % 86400, 7 * 3600 + 15 * 60);
}

TEST(ResolveBirthTime, ATimeTheClocksSkippedIsRefusedWithTheChange) {
  // New York put its clocks forward from 02:00 to 03:00 on 26 April 1970.
  const BirthTimeResult r = ResolveBirthTime(City("New York"), {1970, 4, 26, 2, 30});
  EXPECT_EQ(r.fault, BirthTimeFault::kSkipped);
  EXPECT_EQ(r.skippedFrom, "02:00");
  EXPECT_EQ(r.skippedTo, "03:00");
  // A minute before and the hour after are times as any other.
  EXPECT_EQ(ResolveBirthTime(City("New York"), {1970, 4, 26, 1, 59}).fault, BirthTimeFault::kNone);
  EXPECT_EQ(ResolveBirthTime(City("New York"), {1970, 4, 26, 3, 0}).fault, BirthTimeFault::kNone);
  // China's first summer time began at 02:00 on 4 May 1986.
  const BirthTimeResult china = ResolveBirthTime(City("Shanghai"), {1986, 5, 4, 2, 15});
  EXPECT_EQ(china.fault, BirthTimeFault::kSkipped);
  EXPECT_EQ(china.skippedFrom, "02:00");
  EXPECT_EQ(china.skippedTo, "03:00");
}

TEST(ResolveBirthTime, ATimeTheClocksShowedTwiceIsTheEarlier) {
  // 01:30 came twice on 25 October 1970 in New York: first in EDT, then in EST.
  const BirthTime b = Resolved("New York", {1970, 10, 25, 1, 30});
  EXPECT_TRUE(b.repeated);
  EXPECT_EQ(b.abbreviation, "EDT");
  EXPECT_EQ(b.utc, Utc(1970, 10, 25, 5, 30));
}

TEST(ResolveBirthTime, AnUnknownZoneSaysSo) {
  Place p = City("Lhasa");
  for (const char* zone : {"Asia/Atlantis", "../../../etc/passwd", "zone.tab", "", "Asia"}) {
    p.zone = zone;
    const BirthTimeResult r = ResolveBirthTime(p, {1980, 1, 20, 8, 15});
    EXPECT_EQ(r.fault, BirthTimeFault::kUnknownZone) << zone;
    EXPECT_FALSE(IsKnownZone(zone)) << zone;
  }
  EXPECT_TRUE(IsKnownZone("Asia/Urumqi"));
}

// Seconds of a time of day.
int Seconds(const CivilTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

TEST(TrueSolarTime, OneClockTimeInThreeChineseCitiesIsThreeTimesOfTheSun) {
  // 20 January 1980, 08:15 Beijing time (00:15 UT); the true solar time is 00:15, four
  // minutes a degree east, and the equation of time (about -10 min 43 s then).
  const struct {
    const char* city;
    double longitude;
    int doubleHourStart;  // the double hour of the true solar time begins at this odd hour
  } cases[] = {
      {"Lhasa", 91.1, 5},
      {"Shanghai", 121.45806, 7},
      {"Harbin", 126.65, 7},
  };
  for (const auto& c : cases) {
    const BirthTime b = Resolved(c.city, {1980, 1, 20, 8, 15});
    const double expected = 15 * 60 + c.longitude * 240 + b.equationOfTime;
    EXPECT_NEAR(Seconds(b.trueSolar), expected, 5) << c.city;
    EXPECT_EQ((b.trueSolar.hour + 1) / 2 * 2 - 1, c.doubleHourStart) << c.city;
    EXPECT_EQ(b.trueSolar.day, 20);
    EXPECT_NEAR(b.equationOfTime, -643, 3) << c.city;
  }
  // Lhasa keeps Beijing's clock two hours ahead of its sun.
  EXPECT_EQ(ClockText(Resolved("Lhasa", {1980, 1, 20, 8, 15}).trueSolar).substr(0, 5), "06:08");
}

TEST(TrueSolarTime, CarriesTheDateWithIt) {
  // 08:15 summer time on 1 July 1988 in Beijing was 23:15 UT on 30 June; the sun of Beijing
  // then stood at 06:57 on 1 July (116.4 degrees east, equation of time -3 min 45 s).
  const BirthTime b = Resolved("Beijing", {1988, 7, 1, 8, 15});
  EXPECT_EQ(b.trueSolar.year, 1988);
  EXPECT_EQ(b.trueSolar.month, 7);
  EXPECT_EQ(b.trueSolar.day, 1);
  EXPECT_NEAR(b.equationOfTime, -225, 5);
  EXPECT_NEAR(Seconds(b.trueSolar), 15 * 60 - 3600 + 116.39723 * 240 + b.equationOfTime, 1);
  // Far west of its zone's meridian the sun is behind the clock: 00:30 Beijing time on
  // 1 January 1980 in Urumqi (87.6 degrees east) was 16:30 UT on 31 December, and its sun
  // stood at about 22:17 in the old year.
  Place urumqi = City("Urumqi");
  urumqi.zone = "Asia/Shanghai";
  const BirthTimeResult u = ResolveBirthTime(urumqi, {1980, 1, 1, 0, 30});
  ASSERT_EQ(u.fault, BirthTimeFault::kNone);
  EXPECT_EQ(u.birth.trueSolar.year, 1979);
  EXPECT_EQ(u.birth.trueSolar.month, 12);
  EXPECT_EQ(u.birth.trueSolar.day, 31);
  EXPECT_NEAR(Seconds(u.birth.trueSolar),
              16 * 3600 + 30 * 60 + 87.60046 * 240 + u.birth.equationOfTime, 1);
}

TEST(EquationOfTime, ItsExtremesAndZerosThroughAYear) {
  // Meeus's example 28.a: 13 October 1992 at 0h, +13 min 42.6 s.
  EXPECT_NEAR(EquationOfTime(Utc(1992, 10, 13, 0, 0)), 13 * 60 + 42.6, 2.0);
  double highest = -1e9, lowest = 1e9;
  int highestDay = 0, lowestDay = 0;
  int signChanges = 0;
  double previous = EquationOfTime(Utc(2000, 1, 1, 12, 0));
  for (int day = 1; day < 366; ++day) {
    const double e = EquationOfTime(Utc(2000, 1, 1, 12, 0) + day * 86400LL);
    if (e > highest) highest = e, highestDay = day;
    if (e < lowest) lowest = e, lowestDay = day;
    if ((e < 0) != (previous < 0)) ++signChanges;
    previous = e;
  }
  // About +16 min 25 s on 3 November (day 307 of 2000), about -14 min 13 s on 11 or 12
  // February (day 41 or 42).
  EXPECT_NEAR(highest, 16 * 60 + 25, 3);
  EXPECT_NEAR(highestDay, 307, 2);
  EXPECT_NEAR(lowest, -(14 * 60 + 15), 3);
  EXPECT_NEAR(lowestDay, 41, 2);
  // Zero four times: mid-April, mid-June, the start of September and Christmas.
  EXPECT_EQ(signChanges, 4);
}

TEST(UtcOffsetText, HoursAndMinutesSecondsWhenThereAreAny) {
  EXPECT_EQ(UtcOffsetText(8 * 3600), "+08:00");
  EXPECT_EQ(UtcOffsetText(-5 * 3600), "-05:00");
  EXPECT_EQ(UtcOffsetText(5 * 3600 + 1800), "+05:30");
  EXPECT_EQ(UtcOffsetText(-(3 * 3600 + 1800)), "-03:30");
  EXPECT_EQ(UtcOffsetText(7 * 3600 + 45 * 60 + 40), "+07:45:40");
  EXPECT_EQ(UtcOffsetText(0), "+00:00");
  EXPECT_EQ(ClockText({1988, 7, 1, 6, 5, 9}), "06:05:09");
}

}  // namespace
}  // namespace horoscope
