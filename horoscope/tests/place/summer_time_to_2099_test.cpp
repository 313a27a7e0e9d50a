// Summer time from 2038 to 2099 in zones of every continent whose rules are their own, as
// Python's zoneinfo reads the same zone files (tzdata 2026f; computed once and written here):
// Cairo's changes at midnight, Jerusalem's on a Friday, Beirut's, Chisinau's and the Azores',
// Ireland's winter time, Havana's at midnight, St. John's half hour, Nuuk's at midnight, Lord
// Howe's half hour of summer time, the Chatham Islands' quarter hours, Norfolk Island's and
// Troll's two hours; and the zones that keep one time all year (Casablanca from 2026 on, Tehran,
// Mexico City, Asuncion). The years are the first, one between, the last of Morocco's old rule
// and the one after it, and the last the almanac takes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "clock_arithmetic.h"
#include "place/birth_time.h"

namespace horoscope {
namespace {

using testing_clock::Plus;

// Holds what ResolveBirthTime makes of clock times from 2038 to 2099 against figures fixed in two
// tables. Both tests send a zone and a civil time through At, which gives either a birth time with
// its offset or an error for a time that was skipped. Around a change the times tried lie just
// before it, within the stretch skipped or repeated, and at its end; in zones without changes they
// are noon in January and in July. The expected values are not worked out from any rule, so new
// rules in the zone files mean new rows here.
std::string Shown(const char* zone, const CivilTime& t) {
  // The longest zone name among the changes, Australia/Lord_Howe, has 19 characters; a space and
  // 16 more for date and time bring the text to 36, well inside the buffer. Longer text would be
  // cut, not written past the end.
  char text[64];
  // Zero padding gives the form the rows use, so a time in a failure message can be searched for
  // in the table.
  std::snprintf(text, sizeof text, "%s %04d-%02d-%02d %02d:%02d", zone, t.year, t.month, t.day,
                t.hour, t.minute);
  return text;
}

// The clock time is the zone's own local time, not UTC. The result has to be tested before use,
// since it holds either a BirthTime or a BirthTimeError.
common::Result<BirthTime, BirthTimeError> At(const char* zone, const CivilTime& clock) {
  Place place;
  // Only the zone is set; the country and coordinates keep their defaults, so what the tests
  // expect rests on the zone and the clock time alone.
  place.zone = zone;
  return ResolveBirthTime(place, clock);
}

// A clock time read as zoneinfo reads it: its offset, its summer time and the zone's
// abbreviation, and whether it came twice.
void ExpectRead(const char* zone, const CivilTime& clock, int offset, int summer,
                const char* abbreviation, bool repeated) {
  const auto r = At(zone, clock);
  // Guards the uses of r-> below, which need a value. A failure returns from this function only,
  // and the test goes on with its next reading.
  ASSERT_TRUE(r) << Shown(zone, clock);
  // Signed seconds, east of UTC positive: 45900 for the Chatham Islands is 12 hours 45 minutes.
  EXPECT_EQ(r->utcOffset, offset) << Shown(zone, clock);
  // The flag expected is derived from the amount, so a row cannot state the two at odds. In
  // Dublin's rows the amount is 0 on both sides, and the flag must stay false even at offset 3600.
  EXPECT_EQ(r->summerTime, summer > 0) << Shown(zone, clock);
  // The amount is checked apart from the flag because it is not an hour everywhere: 1800 for Lord
  // Howe and 7200 for Troll.
  EXPECT_EQ(r->summerOffset, summer) << Shown(zone, clock);
  // Numeric abbreviations such as +1030 are compared as text like the others. The abbreviation
  // cannot stand in for the zone: IST is Jerusalem's in winter and Dublin's in summer.
  EXPECT_EQ(r->abbreviation, abbreviation) << Shown(zone, clock);
  // A repeated time still gives a value and not an error, so this flag has to be checked to see
  // that the clock was known to show it twice.
  EXPECT_EQ(r->repeated, repeated) << Shown(zone, clock);
}

// "2038-04-04 02:00".
CivilTime Clock(const char* text) {
  CivilTime t;
  // %d reads 08 and 09 as decimal, where %i would take the leading zero for octal. An ASSERT
  // cannot stand in a function that returns a value, so a malformed row is reported here and the
  // partly filled time still goes back to the caller.
  EXPECT_EQ(std::sscanf(text, "%d-%d-%d %d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute), 5)
      << text;
  return t;
}

// The form in which the error names the ends of a skipped stretch, so this text is compared and
// not just printed as Shown's is. The date is dropped: Nuuk's gap from 23:00 to 00:00 shows no
// sign of the new day.
std::string HourMinute(const CivilTime& t) {
  // A two-digit hour and minute with the colon and the end mark take 6 of these 8.
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
  return text;
}

// Each row is one change of the clocks. Rows do not depend on each other or on their order, and
// the direction is worked out from the two offsets, so the southern zones, whose first change of
// the year ends summer time, need no handling of their own.
TEST(SummerTimeTo2099, EveryChangeOfTheYearsAsZoneinfoHasIt) {
  // The times and the offsets of a row have to agree: for Troll 7200 - 0 is 120 minutes, and 01:00
  // goes to 03:00.
  const struct {
    const char* zone;
    // Going forward, the first reading that is skipped. Going back, the first reading after the
    // repeated stretch, since the clocks are turned just as they would reach it.
    const char* from;   // the clocks went from this time (then not shown)
    // Going forward, the first reading that exists again. Going back, the start of the repeated
    // stretch, which can lie on the day before: Cairo goes from 2038-10-29 00:00 to 2038-10-28
    // 23:00.
    const char* to;     // to this one
    // West of UTC the figures are negative and the difference still comes out right: St. John's
    // goes from -12600 to -9000, which is 3600 forward.
    int before, after;  // seconds east of UTC
    // Seconds of summer time contained in the offset. They move by as much as the offset in each
    // zone but Dublin, where they stay 0 while the offset goes between 0 and 3600.
    int summerBefore, summerAfter;
    const char* nameBefore;
    const char* nameAfter;
  } changes[] = {
      {"Africa/Cairo", "2038-04-30 00:00", "2038-04-30 01:00", 7200, 10800, 0, 3600, "EET", "EEST"},
      {"Africa/Cairo", "2038-10-29 00:00", "2038-10-28 23:00", 10800, 7200, 3600, 0, "EEST", "EET"},
      {"Africa/Cairo", "2061-04-29 00:00", "2061-04-29 01:00", 7200, 10800, 0, 3600, "EET", "EEST"},
      {"Africa/Cairo", "2061-10-28 00:00", "2061-10-27 23:00", 10800, 7200, 3600, 0, "EEST", "EET"},
      {"Africa/Cairo", "2087-04-25 00:00", "2087-04-25 01:00", 7200, 10800, 0, 3600, "EET", "EEST"},
      {"Africa/Cairo", "2087-10-31 00:00", "2087-10-30 23:00", 10800, 7200, 3600, 0, "EEST", "EET"},
      {"Africa/Cairo", "2088-04-30 00:00", "2088-04-30 01:00", 7200, 10800, 0, 3600, "EET", "EEST"},
      {"Africa/Cairo", "2088-10-29 00:00", "2088-10-28 23:00", 10800, 7200, 3600, 0, "EEST", "EET"},
      {"Africa/Cairo", "2099-04-24 00:00", "2099-04-24 01:00", 7200, 10800, 0, 3600, "EET", "EEST"},
      {"Africa/Cairo", "2099-10-30 00:00", "2099-10-29 23:00", 10800, 7200, 3600, 0, "EEST", "EET"},
      {"Asia/Jerusalem", "2038-03-26 02:00", "2038-03-26 03:00", 7200, 10800, 0, 3600, "IST",
       "IDT"},
      {"Asia/Jerusalem", "2038-10-31 02:00", "2038-10-31 01:00", 10800, 7200, 3600, 0, "IDT",
       "IST"},
      {"Asia/Jerusalem", "2061-03-25 02:00", "2061-03-25 03:00", 7200, 10800, 0, 3600, "IST",
       "IDT"},
      {"Asia/Jerusalem", "2061-10-30 02:00", "2061-10-30 01:00", 10800, 7200, 3600, 0, "IDT",
       "IST"},
      {"Asia/Jerusalem", "2087-03-28 02:00", "2087-03-28 03:00", 7200, 10800, 0, 3600, "IST",
       "IDT"},
      {"Asia/Jerusalem", "2087-10-26 02:00", "2087-10-26 01:00", 10800, 7200, 3600, 0, "IDT",
       "IST"},
      {"Asia/Jerusalem", "2088-03-26 02:00", "2088-03-26 03:00", 7200, 10800, 0, 3600, "IST",
       "IDT"},
      {"Asia/Jerusalem", "2088-10-31 02:00", "2088-10-31 01:00", 10800, 7200, 3600, 0, "IDT",
       "IST"},
      {"Asia/Jerusalem", "2099-03-27 02:00", "2099-03-27 03:00", 7200, 10800, 0, 3600, "IST",
       "IDT"},
      {"Asia/Jerusalem", "2099-10-25 02:00", "2099-10-25 01:00", 10800, 7200, 3600, 0, "IDT",
       "IST"},
      {"Asia/Beirut", "2038-03-28 00:00", "2038-03-28 01:00", 7200, 10800, 0, 3600, "EET", "EEST"},
      {"Asia/Beirut", "2038-10-31 00:00", "2038-10-30 23:00", 10800, 7200, 3600, 0, "EEST", "EET"},
      {"Asia/Beirut", "2061-03-27 00:00", "2061-03-27 01:00", 7200, 10800, 0, 3600, "EET", "EEST"},
      {"Asia/Beirut", "2061-10-30 00:00", "2061-10-29 23:00", 10800, 7200, 3600, 0, "EEST", "EET"},
      {"Asia/Beirut", "2087-03-30 00:00", "2087-03-30 01:00", 7200, 10800, 0, 3600, "EET", "EEST"},
      {"Asia/Beirut", "2087-10-26 00:00", "2087-10-25 23:00", 10800, 7200, 3600, 0, "EEST", "EET"},
      {"Asia/Beirut", "2088-03-28 00:00", "2088-03-28 01:00", 7200, 10800, 0, 3600, "EET", "EEST"},
      {"Asia/Beirut", "2088-10-31 00:00", "2088-10-30 23:00", 10800, 7200, 3600, 0, "EEST", "EET"},
      {"Asia/Beirut", "2099-03-29 00:00", "2099-03-29 01:00", 7200, 10800, 0, 3600, "EET", "EEST"},
      {"Asia/Beirut", "2099-10-25 00:00", "2099-10-24 23:00", 10800, 7200, 3600, 0, "EEST", "EET"},
      {"Europe/Dublin", "2038-03-28 01:00", "2038-03-28 02:00", 0, 3600, 0, 0, "GMT", "IST"},
      {"Europe/Dublin", "2038-10-31 02:00", "2038-10-31 01:00", 3600, 0, 0, 0, "IST", "GMT"},
      {"Europe/Dublin", "2061-03-27 01:00", "2061-03-27 02:00", 0, 3600, 0, 0, "GMT", "IST"},
      {"Europe/Dublin", "2061-10-30 02:00", "2061-10-30 01:00", 3600, 0, 0, 0, "IST", "GMT"},
      {"Europe/Dublin", "2087-03-30 01:00", "2087-03-30 02:00", 0, 3600, 0, 0, "GMT", "IST"},
      {"Europe/Dublin", "2087-10-26 02:00", "2087-10-26 01:00", 3600, 0, 0, 0, "IST", "GMT"},
      {"Europe/Dublin", "2088-03-28 01:00", "2088-03-28 02:00", 0, 3600, 0, 0, "GMT", "IST"},
      {"Europe/Dublin", "2088-10-31 02:00", "2088-10-31 01:00", 3600, 0, 0, 0, "IST", "GMT"},
      {"Europe/Dublin", "2099-03-29 01:00", "2099-03-29 02:00", 0, 3600, 0, 0, "GMT", "IST"},
      {"Europe/Dublin", "2099-10-25 02:00", "2099-10-25 01:00", 3600, 0, 0, 0, "IST", "GMT"},
      {"Europe/Chisinau", "2038-03-28 03:00", "2038-03-28 04:00", 7200, 10800, 0, 3600, "EET",
       "EEST"},
      {"Europe/Chisinau", "2038-10-31 04:00", "2038-10-31 03:00", 10800, 7200, 3600, 0, "EEST",
       "EET"},
      {"Europe/Chisinau", "2061-03-27 03:00", "2061-03-27 04:00", 7200, 10800, 0, 3600, "EET",
       "EEST"},
      {"Europe/Chisinau", "2061-10-30 04:00", "2061-10-30 03:00", 10800, 7200, 3600, 0, "EEST",
       "EET"},
      {"Europe/Chisinau", "2087-03-30 03:00", "2087-03-30 04:00", 7200, 10800, 0, 3600, "EET",
       "EEST"},
      {"Europe/Chisinau", "2087-10-26 04:00", "2087-10-26 03:00", 10800, 7200, 3600, 0, "EEST",
       "EET"},
      {"Europe/Chisinau", "2088-03-28 03:00", "2088-03-28 04:00", 7200, 10800, 0, 3600, "EET",
       "EEST"},
      {"Europe/Chisinau", "2088-10-31 04:00", "2088-10-31 03:00", 10800, 7200, 3600, 0, "EEST",
       "EET"},
      {"Europe/Chisinau", "2099-03-29 03:00", "2099-03-29 04:00", 7200, 10800, 0, 3600, "EET",
       "EEST"},
      {"Europe/Chisinau", "2099-10-25 04:00", "2099-10-25 03:00", 10800, 7200, 3600, 0, "EEST",
       "EET"},
      {"Atlantic/Azores", "2038-03-28 00:00", "2038-03-28 01:00", -3600, 0, 0, 3600, "-01", "+00"},
      {"Atlantic/Azores", "2038-10-31 01:00", "2038-10-31 00:00", 0, -3600, 3600, 0, "+00", "-01"},
      {"Atlantic/Azores", "2061-03-27 00:00", "2061-03-27 01:00", -3600, 0, 0, 3600, "-01", "+00"},
      {"Atlantic/Azores", "2061-10-30 01:00", "2061-10-30 00:00", 0, -3600, 3600, 0, "+00", "-01"},
      {"Atlantic/Azores", "2087-03-30 00:00", "2087-03-30 01:00", -3600, 0, 0, 3600, "-01", "+00"},
      {"Atlantic/Azores", "2087-10-26 01:00", "2087-10-26 00:00", 0, -3600, 3600, 0, "+00", "-01"},
      {"Atlantic/Azores", "2088-03-28 00:00", "2088-03-28 01:00", -3600, 0, 0, 3600, "-01", "+00"},
      {"Atlantic/Azores", "2088-10-31 01:00", "2088-10-31 00:00", 0, -3600, 3600, 0, "+00", "-01"},
      {"Atlantic/Azores", "2099-03-29 00:00", "2099-03-29 01:00", -3600, 0, 0, 3600, "-01", "+00"},
      {"Atlantic/Azores", "2099-10-25 01:00", "2099-10-25 00:00", 0, -3600, 3600, 0, "+00", "-01"},
      {"America/Havana", "2038-03-14 00:00", "2038-03-14 01:00", -18000, -14400, 0, 3600, "CST",
       "CDT"},
      {"America/Havana", "2038-11-07 01:00", "2038-11-07 00:00", -14400, -18000, 3600, 0, "CDT",
       "CST"},
      {"America/Havana", "2061-03-13 00:00", "2061-03-13 01:00", -18000, -14400, 0, 3600, "CST",
       "CDT"},
      {"America/Havana", "2061-11-06 01:00", "2061-11-06 00:00", -14400, -18000, 3600, 0, "CDT",
       "CST"},
      {"America/Havana", "2087-03-09 00:00", "2087-03-09 01:00", -18000, -14400, 0, 3600, "CST",
       "CDT"},
      {"America/Havana", "2087-11-02 01:00", "2087-11-02 00:00", -14400, -18000, 3600, 0, "CDT",
       "CST"},
      {"America/Havana", "2088-03-14 00:00", "2088-03-14 01:00", -18000, -14400, 0, 3600, "CST",
       "CDT"},
      {"America/Havana", "2088-11-07 01:00", "2088-11-07 00:00", -14400, -18000, 3600, 0, "CDT",
       "CST"},
      {"America/Havana", "2099-03-08 00:00", "2099-03-08 01:00", -18000, -14400, 0, 3600, "CST",
       "CDT"},
      {"America/Havana", "2099-11-01 01:00", "2099-11-01 00:00", -14400, -18000, 3600, 0, "CDT",
       "CST"},
      {"America/St_Johns", "2038-03-14 02:00", "2038-03-14 03:00", -12600, -9000, 0, 3600, "NST",
       "NDT"},
      {"America/St_Johns", "2038-11-07 02:00", "2038-11-07 01:00", -9000, -12600, 3600, 0, "NDT",
       "NST"},
      {"America/St_Johns", "2061-03-13 02:00", "2061-03-13 03:00", -12600, -9000, 0, 3600, "NST",
       "NDT"},
      {"America/St_Johns", "2061-11-06 02:00", "2061-11-06 01:00", -9000, -12600, 3600, 0, "NDT",
       "NST"},
      {"America/St_Johns", "2087-03-09 02:00", "2087-03-09 03:00", -12600, -9000, 0, 3600, "NST",
       "NDT"},
      {"America/St_Johns", "2087-11-02 02:00", "2087-11-02 01:00", -9000, -12600, 3600, 0, "NDT",
       "NST"},
      {"America/St_Johns", "2088-03-14 02:00", "2088-03-14 03:00", -12600, -9000, 0, 3600, "NST",
       "NDT"},
      {"America/St_Johns", "2088-11-07 02:00", "2088-11-07 01:00", -9000, -12600, 3600, 0, "NDT",
       "NST"},
      {"America/St_Johns", "2099-03-08 02:00", "2099-03-08 03:00", -12600, -9000, 0, 3600, "NST",
       "NDT"},
      {"America/St_Johns", "2099-11-01 02:00", "2099-11-01 01:00", -9000, -12600, 3600, 0, "NDT",
       "NST"},
      {"America/Nuuk", "2038-03-27 23:00", "2038-03-28 00:00", -7200, -3600, 0, 3600, "-02", "-01"},
      {"America/Nuuk", "2038-10-31 00:00", "2038-10-30 23:00", -3600, -7200, 3600, 0, "-01", "-02"},
      {"America/Nuuk", "2061-03-26 23:00", "2061-03-27 00:00", -7200, -3600, 0, 3600, "-02", "-01"},
      {"America/Nuuk", "2061-10-30 00:00", "2061-10-29 23:00", -3600, -7200, 3600, 0, "-01", "-02"},
      {"America/Nuuk", "2087-03-29 23:00", "2087-03-30 00:00", -7200, -3600, 0, 3600, "-02", "-01"},
      {"America/Nuuk", "2087-10-26 00:00", "2087-10-25 23:00", -3600, -7200, 3600, 0, "-01", "-02"},
      {"America/Nuuk", "2088-03-27 23:00", "2088-03-28 00:00", -7200, -3600, 0, 3600, "-02", "-01"},
      {"America/Nuuk", "2088-10-31 00:00", "2088-10-30 23:00", -3600, -7200, 3600, 0, "-01", "-02"},
      {"America/Nuuk", "2099-03-28 23:00", "2099-03-29 00:00", -7200, -3600, 0, 3600, "-02", "-01"},
      {"America/Nuuk", "2099-10-25 00:00", "2099-10-24 23:00", -3600, -7200, 3600, 0, "-01", "-02"},
      {"Australia/Lord_Howe", "2038-04-04 02:00", "2038-04-04 01:30", 39600, 37800, 1800, 0, "+11",
       "+1030"},
      {"Australia/Lord_Howe", "2038-10-03 02:00", "2038-10-03 02:30", 37800, 39600, 0, 1800,
       "+1030", "+11"},
      {"Australia/Lord_Howe", "2061-04-03 02:00", "2061-04-03 01:30", 39600, 37800, 1800, 0, "+11",
       "+1030"},
      {"Australia/Lord_Howe", "2061-10-02 02:00", "2061-10-02 02:30", 37800, 39600, 0, 1800,
       "+1030", "+11"},
      {"Australia/Lord_Howe", "2087-04-06 02:00", "2087-04-06 01:30", 39600, 37800, 1800, 0, "+11",
       "+1030"},
      {"Australia/Lord_Howe", "2087-10-05 02:00", "2087-10-05 02:30", 37800, 39600, 0, 1800,
       "+1030", "+11"},
      {"Australia/Lord_Howe", "2088-04-04 02:00", "2088-04-04 01:30", 39600, 37800, 1800, 0, "+11",
       "+1030"},
      {"Australia/Lord_Howe", "2088-10-03 02:00", "2088-10-03 02:30", 37800, 39600, 0, 1800,
       "+1030", "+11"},
      {"Australia/Lord_Howe", "2099-04-05 02:00", "2099-04-05 01:30", 39600, 37800, 1800, 0, "+11",
       "+1030"},
      {"Australia/Lord_Howe", "2099-10-04 02:00", "2099-10-04 02:30", 37800, 39600, 0, 1800,
       "+1030", "+11"},
      {"Pacific/Chatham", "2038-04-04 03:45", "2038-04-04 02:45", 49500, 45900, 3600, 0, "+1345",
       "+1245"},
      {"Pacific/Chatham", "2038-09-26 02:45", "2038-09-26 03:45", 45900, 49500, 0, 3600, "+1245",
       "+1345"},
      {"Pacific/Chatham", "2061-04-03 03:45", "2061-04-03 02:45", 49500, 45900, 3600, 0, "+1345",
       "+1245"},
      {"Pacific/Chatham", "2061-09-25 02:45", "2061-09-25 03:45", 45900, 49500, 0, 3600, "+1245",
       "+1345"},
      {"Pacific/Chatham", "2087-04-06 03:45", "2087-04-06 02:45", 49500, 45900, 3600, 0, "+1345",
       "+1245"},
      {"Pacific/Chatham", "2087-09-28 02:45", "2087-09-28 03:45", 45900, 49500, 0, 3600, "+1245",
       "+1345"},
      {"Pacific/Chatham", "2088-04-04 03:45", "2088-04-04 02:45", 49500, 45900, 3600, 0, "+1345",
       "+1245"},
      {"Pacific/Chatham", "2088-09-26 02:45", "2088-09-26 03:45", 45900, 49500, 0, 3600, "+1245",
       "+1345"},
      {"Pacific/Chatham", "2099-04-05 03:45", "2099-04-05 02:45", 49500, 45900, 3600, 0, "+1345",
       "+1245"},
      {"Pacific/Chatham", "2099-09-27 02:45", "2099-09-27 03:45", 45900, 49500, 0, 3600, "+1245",
       "+1345"},
      {"Pacific/Norfolk", "2038-04-04 03:00", "2038-04-04 02:00", 43200, 39600, 3600, 0, "+12",
       "+11"},
      {"Pacific/Norfolk", "2038-10-03 02:00", "2038-10-03 03:00", 39600, 43200, 0, 3600, "+11",
       "+12"},
      {"Pacific/Norfolk", "2061-04-03 03:00", "2061-04-03 02:00", 43200, 39600, 3600, 0, "+12",
       "+11"},
      {"Pacific/Norfolk", "2061-10-02 02:00", "2061-10-02 03:00", 39600, 43200, 0, 3600, "+11",
       "+12"},
      {"Pacific/Norfolk", "2087-04-06 03:00", "2087-04-06 02:00", 43200, 39600, 3600, 0, "+12",
       "+11"},
      {"Pacific/Norfolk", "2087-10-05 02:00", "2087-10-05 03:00", 39600, 43200, 0, 3600, "+11",
       "+12"},
      {"Pacific/Norfolk", "2088-04-04 03:00", "2088-04-04 02:00", 43200, 39600, 3600, 0, "+12",
       "+11"},
      {"Pacific/Norfolk", "2088-10-03 02:00", "2088-10-03 03:00", 39600, 43200, 0, 3600, "+11",
       "+12"},
      {"Pacific/Norfolk", "2099-04-05 03:00", "2099-04-05 02:00", 43200, 39600, 3600, 0, "+12",
       "+11"},
      {"Pacific/Norfolk", "2099-10-04 02:00", "2099-10-04 03:00", 39600, 43200, 0, 3600, "+11",
       "+12"},
      {"Antarctica/Troll", "2038-03-28 01:00", "2038-03-28 03:00", 0, 7200, 0, 7200, "+00", "+02"},
      {"Antarctica/Troll", "2038-10-31 03:00", "2038-10-31 01:00", 7200, 0, 7200, 0, "+02", "+00"},
      {"Antarctica/Troll", "2061-03-27 01:00", "2061-03-27 03:00", 0, 7200, 0, 7200, "+00", "+02"},
      {"Antarctica/Troll", "2061-10-30 03:00", "2061-10-30 01:00", 7200, 0, 7200, 0, "+02", "+00"},
      {"Antarctica/Troll", "2087-03-30 01:00", "2087-03-30 03:00", 0, 7200, 0, 7200, "+00", "+02"},
      {"Antarctica/Troll", "2087-10-26 03:00", "2087-10-26 01:00", 7200, 0, 7200, 0, "+02", "+00"},
      {"Antarctica/Troll", "2088-03-28 01:00", "2088-03-28 03:00", 0, 7200, 0, 7200, "+00", "+02"},
      {"Antarctica/Troll", "2088-10-31 03:00", "2088-10-31 01:00", 7200, 0, 7200, 0, "+02", "+00"},
      {"Antarctica/Troll", "2099-03-29 01:00", "2099-03-29 03:00", 0, 7200, 0, 7200, "+00", "+02"},
      {"Antarctica/Troll", "2099-10-25 03:00", "2099-10-25 01:00", 7200, 0, 7200, 0, "+02", "+00"},
  };
  for (const auto& c : changes) {
    // Both become full dates because the steps below can cross midnight: the minute before Cairo's
    // 2038-04-30 00:00 is 23:59 on the 29th.
    const CivilTime from = Clock(c.from), to = Clock(c.to);
    // The signed length of the change: 60 for Cairo in spring and -60 in autumn, 30 and -30 for
    // Lord Howe, 120 and -120 for Troll. The division leaves no remainder in these rows.
    const int minutes = (c.after - c.before) / 60;
    // Above zero a stretch of clock time is missing; otherwise a stretch comes twice. A row with
    // equal offsets would fall to the second branch and expect a repeated time that is not there,
    // so before and after must differ.
    if (minutes > 0) {
      // The minute before the change, the middle of the time skipped, the time after it.
      ExpectRead(c.zone, Plus(from, -1), c.before, c.summerBefore, c.nameBefore, false);
      // Half the length lands inside the gap whatever its size: 00:30 for Cairo, 02:15 for Lord
      // Howe, 02:00 for Troll.
      const auto skipped = At(c.zone, Plus(from, minutes / 2));
      // The error is there to be read only when there is no value. Unlike a failure inside
      // ExpectRead, this one stands in the test body and ends the whole test, leaving later rows
      // untried.
      ASSERT_FALSE(skipped) << Shown(c.zone, from);
      // The line above would be content with any error; this one asks that the time was refused
      // for being skipped.
      EXPECT_EQ(skipped.error().fault, BirthTimeError::Fault::kSkipped);
      // The error must give the ends of the whole gap, not the time asked for: 00:30 in Cairo is
      // answered with 00:00 and 01:00.
      EXPECT_EQ(skipped.error().skippedFrom, HourMinute(from)) << Shown(c.zone, from);
      // The second end is not itself part of the gap: 01:00 exists in Cairo that day and is read
      // successfully just below.
      EXPECT_EQ(skipped.error().skippedTo, HourMinute(to)) << Shown(c.zone, from);
      ExpectRead(c.zone, to, c.after, c.summerAfter, c.nameAfter, false);
    } else {
      // The minute before the time repeated, its middle (the first time, read with the offset
      // before), the time after it.
      ExpectRead(c.zone, Plus(to, -1), c.before, c.summerBefore, c.nameBefore, false);
      // minutes is negative here, so this steps forward from the start of the stretch: 23:00 plus
      // 30 gives 23:30 for Cairo, and 01:30 plus 15 gives 01:45 for Lord Howe.
      ExpectRead(c.zone, Plus(to, -minutes / 2), c.before, c.summerBefore, c.nameBefore, true);
      // This reading comes only once, since the clocks went back on reaching it and show it only
      // at the end of the second run. It must therefore have the values after the change and no
      // mark of repetition.
      ExpectRead(c.zone, from, c.after, c.summerAfter, c.nameAfter, false);
    }
  }
}

// Two opposite seasons are tried so that summer time in either hemisphere would show: Asuncion's
// would fall in January, Mexico City's in July.
TEST(SummerTimeTo2099, TheZonesThatKeepOneTimeAllYear) {
  const struct {
    const char* zone;
    int year;
    // The two are equal in each row, which is what the test claims. 12600 for Tehran is three and
    // a half hours ahead of UTC, -10800 for Asuncion three hours behind.
    int january, july;  // seconds east of UTC at noon on the 15th
  } years[] = {
      {"Africa/Casablanca", 2038, 0, 0},
      {"Africa/Casablanca", 2061, 0, 0},
      {"Africa/Casablanca", 2087, 0, 0},
      {"Africa/Casablanca", 2088, 0, 0},
      {"Africa/Casablanca", 2099, 0, 0},
      {"Asia/Tehran", 2038, 12600, 12600},
      {"Asia/Tehran", 2061, 12600, 12600},
      {"Asia/Tehran", 2087, 12600, 12600},
      {"Asia/Tehran", 2088, 12600, 12600},
      {"Asia/Tehran", 2099, 12600, 12600},
      {"America/Mexico_City", 2038, -21600, -21600},
      {"America/Mexico_City", 2061, -21600, -21600},
      {"America/Mexico_City", 2087, -21600, -21600},
      {"America/Mexico_City", 2088, -21600, -21600},
      {"America/Mexico_City", 2099, -21600, -21600},
      {"America/Asuncion", 2038, -10800, -10800},
      {"America/Asuncion", 2061, -10800, -10800},
      {"America/Asuncion", 2087, -10800, -10800},
      {"America/Asuncion", 2088, -10800, -10800},
      {"America/Asuncion", 2099, -10800, -10800},
  };
  for (const auto& y : years) {
    // One flag picks both the month asked for and the figure expected, so the two cannot come
    // apart.
    for (const bool july : {false, true}) {
      // Noon in the middle of the month keeps the reading clear of changes made at night, so it is
      // neither skipped nor repeated.
      const auto r = At(y.zone, {y.year, july ? 7 : 1, 15, 12, 0, 0});
      // Needed before r-> is used. The loops stand in the test body, so a failure here ends the
      // test and not just this reading.
      ASSERT_TRUE(r) << y.zone << " " << y.year;
      EXPECT_EQ(r->utcOffset, july ? y.july : y.january) << y.zone << " " << y.year;
      // Equal offsets alone would also fit a zone that kept summer time all year, so the reading
      // must count as standard time as well.
      EXPECT_FALSE(r->summerTime) << y.zone << " " << y.year;
    }
  }
}

}  // namespace
}  // namespace horoscope
