// The birth's instant from the clock time at a place: the zone's offset and summer time on
// that date (to 2099, as Python's zoneinfo reads the same zone files), clock times skipped or
// repeated, the equation of time and the true solar time; and which zones the tz database
// names.
#include "place/birth_time.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "clock_arithmetic.h"
#include "common/testing/scratch_dir.h"
#include "place/solar_time.h"
#include "place/tz_database.h"

namespace horoscope {
namespace {

Place City(const char* name) {
  const PlaceSearch search = FindPlaces(name);
  EXPECT_TRUE(search.taken) << name;
  return search.cities.empty() ? Place{} : search.cities.front();
}

using testing_clock::Plus;

int64_t Utc(int y, int m, int d, int hour, int minute) {
  using namespace std::chrono;
  const sys_seconds t = sys_days(year(y) / m / d) + hours(hour) + minutes(minute);
  return t.time_since_epoch().count();
}

BirthTime Resolved(const char* city, CivilTime clock) {
  const common::Result<BirthTime, BirthTimeError> r = ResolveBirthTime(City(city), clock);
  EXPECT_TRUE(r) << city << " " << clock.year << "-" << clock.month << "-" << clock.day << " "
                 << clock.hour << ":" << clock.minute;
  return r ? *r : BirthTime{};
}

// The change of a clock time the clocks skipped.
BirthTimeError Skipped(const char* city, CivilTime clock) {
  const common::Result<BirthTime, BirthTimeError> r = ResolveBirthTime(City(city), clock);
  EXPECT_FALSE(r) << city << " " << clock.year << "-" << clock.month << "-" << clock.day << " "
                  << clock.hour << ":" << clock.minute;
  return r ? BirthTimeError{} : r.error();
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
      {"London", {1941, 6, 15, 12, 0}, 2, 2, "BDST", Utc(1941, 6, 15, 10, 0)},
      {"London", {1941, 1, 15, 12, 0}, 1, 1, "BST", Utc(1941, 1, 15, 11, 0)},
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
  const BirthTimeError r = Skipped("New York", {1970, 4, 26, 2, 30});
  EXPECT_EQ(r.fault, BirthTimeError::Fault::kSkipped);
  EXPECT_EQ(r.skippedFrom, "02:00");
  EXPECT_EQ(r.skippedTo, "03:00");
  // A minute before and the hour after are times as any other.
  EXPECT_TRUE(ResolveBirthTime(City("New York"), {1970, 4, 26, 1, 59}));
  EXPECT_TRUE(ResolveBirthTime(City("New York"), {1970, 4, 26, 3, 0}));
  // China's first summer time began at 02:00 on 4 May 1986.
  const BirthTimeError china = Skipped("Shanghai", {1986, 5, 4, 2, 15});
  EXPECT_EQ(china.fault, BirthTimeError::Fault::kSkipped);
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

// The offsets of five zones in years past the last change their files list (2037), as
// Python's zoneinfo gives them from the same files (tzdata 2026f), at noon on 15 January and
// 15 July: each zone's closing rule holds to 2099.
TEST(ResolveBirthTime, SummerTimeAfter2037AsZoneinfoHasIt) {
  const struct {
    const char* city;
    int january, july;  // minutes east of UTC
    const char* januaryName;
    const char* julyName;
  } zones[] = {
      {"New York", -300, -240, "EST", "EDT"}, {"London", 0, 60, "GMT", "BST"},
      {"Sydney", 660, 600, "AEDT", "AEST"},   {"Auckland", 780, 720, "NZDT", "NZST"},
      {"Santiago", -180, -240, "-03", "-04"},
  };
  for (const auto& z : zones) {
    for (int year : {2038, 2050, 2064, 2083, 2099}) {
      for (const bool july : {false, true}) {
        const BirthTime b = Resolved(z.city, {year, july ? 7 : 1, 15, 12, 0});
        const int offset = july ? z.july : z.january;
        EXPECT_EQ(b.utcOffset, offset * 60) << z.city << " " << year << " " << july;
        // Summer time is the larger of the two offsets, by the hour between them.
        const bool summer = offset > (july ? z.january : z.july);
        EXPECT_EQ(b.summerTime, summer) << z.city << " " << year << " " << july;
        EXPECT_EQ(b.summerOffset, summer ? 3600 : 0) << z.city << " " << year;
        EXPECT_EQ(b.abbreviation, july ? z.julyName : z.januaryName) << z.city << " " << year;
        EXPECT_EQ(b.utc, Utc(year, july ? 7 : 1, 15, 12, 0) - offset * 60) << z.city << year;
      }
    }
  }
  // As the issue found them read wrongly: New York on 1 July 2050 keeps summer time, and
  // Auckland on 15 September 2083 does not yet (it begins on the 26th).
  EXPECT_EQ(Resolved("New York", {2050, 7, 1, 12, 0}).utcOffset, -4 * 3600);
  const BirthTime auckland = Resolved("Auckland", {2083, 9, 15, 12, 0});
  EXPECT_EQ(auckland.utcOffset, 12 * 3600);
  EXPECT_FALSE(auckland.summerTime);
  EXPECT_TRUE(Resolved("Auckland", {2083, 9, 30, 12, 0}).summerTime);
}

// The changes of 2050 and 2099 in the five zones, as zoneinfo has them: the clock time at
// which the clocks were put forward or back, and the one they then showed.
TEST(ResolveBirthTime, TheChangesOf2050And2099AsZoneinfoHasThem) {
  const struct {
    const char* city;
    int year, month, day;
    CivilTime from, to;  // of that day or the one before (Santiago goes back from midnight)
    int before, after;   // minutes east of UTC
  } changes[] = {
      {"New York", 2050, 3, 13, {2050, 3, 13, 2, 0}, {2050, 3, 13, 3, 0}, -300, -240},
      {"New York", 2050, 11, 6, {2050, 11, 6, 2, 0}, {2050, 11, 6, 1, 0}, -240, -300},
      {"New York", 2099, 3, 8, {2099, 3, 8, 2, 0}, {2099, 3, 8, 3, 0}, -300, -240},
      {"New York", 2099, 11, 1, {2099, 11, 1, 2, 0}, {2099, 11, 1, 1, 0}, -240, -300},
      {"London", 2050, 3, 27, {2050, 3, 27, 1, 0}, {2050, 3, 27, 2, 0}, 0, 60},
      {"London", 2050, 10, 30, {2050, 10, 30, 2, 0}, {2050, 10, 30, 1, 0}, 60, 0},
      {"London", 2099, 3, 29, {2099, 3, 29, 1, 0}, {2099, 3, 29, 2, 0}, 0, 60},
      {"London", 2099, 10, 25, {2099, 10, 25, 2, 0}, {2099, 10, 25, 1, 0}, 60, 0},
      {"Sydney", 2050, 4, 3, {2050, 4, 3, 3, 0}, {2050, 4, 3, 2, 0}, 660, 600},
      {"Sydney", 2050, 10, 2, {2050, 10, 2, 2, 0}, {2050, 10, 2, 3, 0}, 600, 660},
      {"Sydney", 2099, 4, 5, {2099, 4, 5, 3, 0}, {2099, 4, 5, 2, 0}, 660, 600},
      {"Sydney", 2099, 10, 4, {2099, 10, 4, 2, 0}, {2099, 10, 4, 3, 0}, 600, 660},
      {"Auckland", 2050, 4, 3, {2050, 4, 3, 3, 0}, {2050, 4, 3, 2, 0}, 780, 720},
      {"Auckland", 2050, 9, 25, {2050, 9, 25, 2, 0}, {2050, 9, 25, 3, 0}, 720, 780},
      {"Auckland", 2099, 4, 5, {2099, 4, 5, 3, 0}, {2099, 4, 5, 2, 0}, 780, 720},
      {"Auckland", 2099, 9, 27, {2099, 9, 27, 2, 0}, {2099, 9, 27, 3, 0}, 720, 780},
      {"Santiago", 2050, 4, 3, {2050, 4, 3, 0, 0}, {2050, 4, 2, 23, 0}, -180, -240},
      {"Santiago", 2050, 9, 4, {2050, 9, 4, 0, 0}, {2050, 9, 4, 1, 0}, -240, -180},
      {"Santiago", 2099, 4, 5, {2099, 4, 5, 0, 0}, {2099, 4, 4, 23, 0}, -180, -240},
      {"Santiago", 2099, 9, 6, {2099, 9, 6, 0, 0}, {2099, 9, 6, 1, 0}, -240, -180},
  };
  for (const auto& c : changes) {
    const std::string what = std::string(c.city) + " " + std::to_string(c.year) + "-" +
                             std::to_string(c.month) + "-" + std::to_string(c.day);
    if (c.after > c.before) {
      // The last minute before the change, then one in the hour skipped.
      EXPECT_EQ(Resolved(c.city, Plus(c.from, -1)).utcOffset, c.before * 60) << what;
      const BirthTimeError gap = Skipped(c.city, Plus(c.from, 30));
      EXPECT_EQ(gap.fault, BirthTimeError::Fault::kSkipped) << what;
      EXPECT_EQ(gap.skippedFrom, ClockText(c.from).substr(0, 5)) << what;
      EXPECT_EQ(gap.skippedTo, ClockText(c.to).substr(0, 5)) << what;
      const BirthTime after = Resolved(c.city, c.to);
      EXPECT_EQ(after.utcOffset, c.after * 60) << what;
      EXPECT_FALSE(after.repeated) << what;
    } else {
      // The hour from `to` came twice: the first time is taken, with the offset before.
      const BirthTime twice = Resolved(c.city, Plus(c.to, 30));
      EXPECT_TRUE(twice.repeated) << what;
      EXPECT_EQ(twice.utcOffset, c.before * 60) << what;
      EXPECT_TRUE(twice.summerTime) << what;
      const BirthTime after = Resolved(c.city, c.from);
      EXPECT_EQ(after.utcOffset, c.after * 60) << what;
      EXPECT_FALSE(after.repeated) << what;
      EXPECT_FALSE(after.summerTime) << what;
    }
  }
  // The skipped time of 2050 in New York said as the dialogue says it.
  const BirthTimeError ny = Skipped("New York", {2050, 3, 13, 2, 30});
  EXPECT_EQ(ny.skippedFrom + " to " + ny.skippedTo, "02:00 to 03:00");
}

// The day of every change from 2038 to 2099 in the five zones, as zoneinfo has them: a clock
// time in the hour the clocks skip or repeat is skipped or repeated that day, and not the day
// before or after. The days are two digits a year, from 2038 on.
TEST(ResolveBirthTime, EveryChangeTo2099FallsOnTheDayZoneinfoGives) {
  const struct {
    const char* city;
    int forwardMonth, forwardHour;  // the hour skipped
    const char* forwardDays;
    int backMonth, backHour;  // the hour repeated
    const char* backDays;
  } zones[] = {
      {"New York", 3, 2,
       "1413111009081312111008141312100908141211100914131211090814131110090813121110081413121009"
       "081412111009141312110908141311100908",
       11, 1,
       "0706040302010605040301070605030201070504030207060504020107060403020106050403010706050302"
       "010705040302070605040201070604030201"},
      {"London", 3, 1,
       "2827253130292726253129282726313029282625313028272625302928272531302927262531292827263130"
       "292826253130282726253029282725313029",
       10, 1,
       "3130282726253029282725313029272625312928272631302928262531302827262530292827253130292726"
       "253129282726313029282625313028272625"},
      {"Sydney", 10, 2,
       "0302070605040201070604030201060504030107060503020107050403020706050402010706040302010605"
       "040301070605030201070504030207060504",
       4, 2,
       "0403010706050302010705040302070605040201070604030201060504030107060503020107050403020706"
       "050402010706040302010605040301070605"},
      {"Auckland", 9, 2,
       "2625302928272524302927262524292827262430292826252430282726253029282725243029272625242928"
       "272624302928262524302827262530292827",
       4, 2,
       "0403010706050302010705040302070605040201070604030201060504030107060503020107050403020706"
       "050402010706040302010605040301070605"},
      {"Santiago", 9, 0,
       "0504020807060403020806050403080706050302080705040302070605040208070604030208060504030807"
       "060503020807050403020706050402080706",
       4, 23,
       "0302070605040201070604030201060504030107060503020107050403020706050402010706040302010605"
       "040301070605030201070504030207060504"},
  };
  const Place places[] = {City("New York"), City("London"), City("Sydney"), City("Auckland"),
                          City("Santiago")};
  for (size_t z = 0; z < std::size(zones); ++z) {
    const auto& c = zones[z];
    ASSERT_EQ(std::string(c.forwardDays).size(), 2u * 62) << c.city;
    ASSERT_EQ(std::string(c.backDays).size(), 2u * 62) << c.city;
    for (int year = 2038; year <= 2099; ++year) {
      const size_t at = 2 * static_cast<size_t>(year - 2038);
      const CivilTime skipped{year, c.forwardMonth, std::stoi(std::string(c.forwardDays + at, 2)),
                              c.forwardHour, 30};
      const CivilTime twice{year, c.backMonth, std::stoi(std::string(c.backDays + at, 2)),
                            c.backHour, 30};
      const std::string what = std::string(c.city) + " " + std::to_string(year);
      const auto inSkipped = ResolveBirthTime(places[z], skipped);
      EXPECT_FALSE(inSkipped) << what;
      for (int days : {-1, 1}) {
        EXPECT_TRUE(ResolveBirthTime(places[z], Plus(skipped, days * 1440))) << what << days;
        const auto other = ResolveBirthTime(places[z], Plus(twice, days * 1440));
        EXPECT_TRUE(other && !other->repeated) << what << days;
      }
      const auto inTwice = ResolveBirthTime(places[z], twice);
      EXPECT_TRUE(inTwice && inTwice->repeated && inTwice->summerTime) << what;
    }
  }
}

// Ireland's clocks are on Irish Standard Time (UTC+1) in summer and go back to GMT in winter,
// which its zone file marks as a negative summer time: neither is summer time by the report,
// as zoneinfo gives neither a positive one. Before 1968 the country kept summer time as
// Britain did.
TEST(ResolveBirthTime, IrishWinterTimeIsNotSummerTime) {
  const BirthTime winter = Resolved("Dublin", {2024, 1, 15, 12, 0});
  EXPECT_EQ(winter.utcOffset, 0);
  EXPECT_FALSE(winter.summerTime);
  EXPECT_EQ(winter.summerOffset, 0);
  EXPECT_EQ(winter.abbreviation, "GMT");
  const BirthTime summer = Resolved("Dublin", {2024, 7, 15, 12, 0});
  EXPECT_EQ(summer.utcOffset, 3600);
  EXPECT_FALSE(summer.summerTime);
  EXPECT_EQ(summer.abbreviation, "IST");
  const BirthTime old = Resolved("Dublin", {1960, 7, 15, 12, 0});
  EXPECT_EQ(old.utcOffset, 3600);
  EXPECT_TRUE(old.summerTime);
  EXPECT_EQ(old.summerOffset, 3600);
}

TEST(ResolveBirthTime, AZoneWhoseFileCannotBeReadSaysSo) {
  Place p = City("Lhasa");
  for (const char* zone : {"Asia/Atlantis", "../../../etc/passwd", "zone.tab", "Asia"}) {
    p.zone = zone;
    const common::Result<BirthTime, BirthTimeError> r = ResolveBirthTime(p, {1980, 1, 20, 8, 15});
    ASSERT_FALSE(r) << zone;
    EXPECT_EQ(r.error().fault, BirthTimeError::Fault::kUnreadableZone) << zone;
  }
}

TEST(CheckZone, TheDatabasesOwnListOfZonesAndLinks) {
  TzDatabase tz(TzFolder(nullptr));
  for (const char* zone : {"Asia/Urumqi", "Asia/Shanghai", "America/Argentina/Buenos_Aires",
                           "Asia/Calcutta", "US/Eastern", "Etc/UTC", "UTC", "Europe/Kyiv"}) {
    EXPECT_TRUE(tz.CheckZone(zone)) << zone;
  }
  // Files of the folder that are no zones, other forms of zones, and Factory, the zone of a
  // system not yet set up.
  for (const char* zone :
       {"Asia/Atlantis", "../../../etc/passwd", "zone.tab", "tzdata.zi", "", "Asia",
        "posix/Asia/Shanghai", "right/UTC", "localtime", "posixrules", "file:/etc/passwd",
        "/usr/share/zoneinfo/UTC", "Factory", "asia/shanghai", "Asia/Shanghai ",
        // Blanks and line ends, which part the list's fields and lines: each once looped for
        // ever on the line feed it found.
        "\n", "\n\n", "Asia/Shanghai\n", "\nZ Asia/Shanghai", "Z Asia/Shanghai", " ", "\t", "\r",
        "Asia/\nShanghai"}) {
    const common::StatusOf<ZoneError> r = tz.CheckZone(zone);
    ASSERT_FALSE(r) << zone;
    EXPECT_EQ(r.error().fault, ZoneError::Fault::kUnknown) << zone;
  }
}

// A list of the test's own: a zone on the first line, rules and a zone's continuation lines
// that name nothing (with a Z and an L inside them, as "NZ" rules have), a link, and a zone on
// the last line, without its line feed.
void WriteList(const std::filesystem::path& dir, const std::string& text) {
  std::ofstream list(dir / "tzdata.zi");
  list << text;
}
const char kTestList[] =
    "Z Test/First 1 - TST\n# version test\nR X 2000 o - Ap 1 2 1 D\nZ Test/Zone 1 - TST 2000\n"
    "2 X T%sT\nR NZ 1990 ma - O Su>=1 2s 1 D\n12 NZ L Z%sT\nL Test/Zone Test/Link\n"
    "Z Test/Last 3 - LST";

TEST(CheckZone, ReadsTheListOfTheFolderItIsGiven) {
  const std::filesystem::path dir = testing_files::MakeScratchDir("tzlist");
  WriteList(dir, kTestList);
  TzDatabase tz(dir);
  for (const char* zone : {"Test/First", "Test/Zone", "Test/Link", "Test/Last"}) {
    EXPECT_TRUE(tz.CheckZone(zone)) << zone;
  }
  // The target of a link, a rule's name, a continuation line's words, and names cut short or
  // run on are no zones.
  for (const char* zone :
       {"Asia/Shanghai", "X", "R", "Z", "L", "2", "T%sT", "TST", "Test", "Test/Las", "Test/Lastt",
        "Test/Zone Test/Link", "version", "NZ", "1990", "ma", "-", "Z%sT"}) {
    const common::StatusOf<ZoneError> r = tz.CheckZone(zone);
    ASSERT_FALSE(r) << zone;
    EXPECT_EQ(r.error().fault, ZoneError::Fault::kUnknown) << zone;
  }
  EXPECT_EQ(TzFolder(dir.c_str()), dir.string());
  EXPECT_EQ(TzFolder(""), "/usr/share/zoneinfo");
  // A folder without the list says why.
  std::filesystem::remove(dir / "tzdata.zi");
  TzDatabase none(dir);
  const common::StatusOf<ZoneError> missing = none.CheckZone("Test/Zone");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().fault, ZoneError::Fault::kNoList);
  EXPECT_EQ(missing.error().system.code, ENOENT);
  EXPECT_EQ(missing.error().system.subject, (dir / "tzdata.zi").string());
  std::filesystem::remove_all(dir);
}

// The list is read once for the life of the object, as a run reads it once for a whole table
// of births; until it has been read, each check tries again.
TEST(CheckZone, TheListIsReadOnceAndAListNotReadIsTriedAgain) {
  const std::filesystem::path dir = testing_files::MakeScratchDir("tzonce");
  TzDatabase tz(dir);
  // Before the list is there, and a name the list is not needed for.
  ASSERT_FALSE(tz.CheckZone("Test/Zone"));
  EXPECT_EQ(tz.CheckZone("Test/Zone").error().fault, ZoneError::Fault::kNoList);
  EXPECT_EQ(tz.CheckZone("Factory").error().fault, ZoneError::Fault::kUnknown);
  WriteList(dir, kTestList);
  EXPECT_TRUE(tz.CheckZone("Test/Zone"));
  // A list changed, or gone, after it was read changes nothing for this object.
  WriteList(dir, "Z Test/Other 1 - TST\n");
  EXPECT_TRUE(tz.CheckZone("Test/Last"));
  EXPECT_FALSE(tz.CheckZone("Test/Other"));
  std::filesystem::remove(dir / "tzdata.zi");
  EXPECT_TRUE(tz.CheckZone("Test/Link"));
  EXPECT_EQ(tz.CheckZone("Test/Other").error().fault, ZoneError::Fault::kUnknown);
  std::filesystem::remove_all(dir);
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
  const common::Result<BirthTime, BirthTimeError> u = ResolveBirthTime(urumqi, {1980, 1, 1, 0, 30});
  ASSERT_TRUE(u);
  EXPECT_EQ(u->trueSolar.year, 1979);
  EXPECT_EQ(u->trueSolar.month, 12);
  EXPECT_EQ(u->trueSolar.day, 31);
  EXPECT_NEAR(Seconds(u->trueSolar), 16 * 3600 + 30 * 60 + 87.60046 * 240 + u->equationOfTime, 1);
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
