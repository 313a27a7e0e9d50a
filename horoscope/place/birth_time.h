// The moment of a birth at its place: the clock time typed, read as the civil time of the
// place's zone on that date (summer time included, from the system's tz database through
// Abseil's time library, which reads that zone's file alone and applies the rule the file
// closes with to every later year), the universal time it was, and the true solar time of the
// place then, which the chart is cast for.
#pragma once

#include <cstdint>
#include <string>

#include "common/result.h"
#include "place/gazetteer.h"

namespace horoscope {

// A date and time of day on some clock.
struct CivilTime {
  int year = 0;   // 1902 and on
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to the month's length
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
};

struct BirthTime {
  Place place;
  CivilTime clock;           // as typed: the civil time of the place
  int64_t utc = 0;           // the instant, in seconds since 1 January 1970 00:00 UTC
  int utcOffset = 0;         // seconds the zone was ahead of UTC at the birth, summer time in
  bool summerTime = false;   // whether summer time was kept (the offset holds it)
  int summerOffset = 0;      // seconds of summer time in the offset (3600, or 7200 for double)
  std::string abbreviation;  // the zone's abbreviation then: "CDT", "BDST", "+06"
  bool repeated = false;     // the clock showed this time twice (summer time ending): the
                             // earlier of the two is taken
  int equationOfTime = 0;    // seconds, true solar time less mean solar time
  CivilTime trueSolar;       // the true solar time of the place at the birth, to the second
};

// Why a clock time could not be read in a zone.
struct BirthTimeError {
  enum class Fault {
    kUnreadableZone,  // the zone's file cannot be read (gone since the zone was checked)
    kSkipped,         // the clocks went forward over this time: it never showed
  };
  Fault fault = Fault::kUnreadableZone;
  // For kSkipped: the clock time at which the clocks were put forward, and the one they then
  // showed ("02:00" and "03:00").
  std::string skippedFrom, skippedTo;
};

// Reads `clock` as the civil time of `place.zone`, a zone CheckZone took, and works out the
// rest. Loads that zone's file on first use.
common::Result<BirthTime, BirthTimeError> ResolveBirthTime(const Place& place,
                                                           const CivilTime& clock);

// "+08:00", "-05:00", "+05:30"; "+07:45:40" for an offset with seconds.
std::string UtcOffsetText(int seconds);

// "06:11:23".
std::string ClockText(const CivilTime& time);

}  // namespace horoscope
