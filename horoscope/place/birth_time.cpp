#include "place/birth_time.h"

#include <absl/time/civil_time.h>
#include <absl/time/time.h>

#include <cstdio>
#include <cstdlib>

#include "place/solar_time.h"

namespace horoscope {

namespace {

// The clock reading of a civil time, "02:00".
std::string HourMinute(const absl::CivilSecond& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", t.hour(), t.minute());
  return text;
}

// The offset of the standard time in force before a period of summer time that includes
// `at`: that of the latest period without it. Zone files mark summer time but do not say by
// how much, so its amount is the difference of the two offsets.
int StandardOffset(const absl::TimeZone& zone, absl::Time at, int summerOffset) {
  // A change at `at` itself begins the period, so the search starts just after it.
  absl::Time t = at + absl::Seconds(1);
  // Summer time is seldom kept through more than a few periods in a row (British double
  // summer time came on top of a year of summer time).
  for (int step = 0; step < 16; ++step) {
    absl::TimeZone::CivilTransition change;
    if (!zone.PrevTransition(t, &change)) break;
    const absl::Time instant = zone.At(change.to).trans;
    const absl::TimeZone::CivilInfo before = zone.At(instant - absl::Seconds(1));
    if (!before.is_dst) return before.offset;
    t = instant - absl::Seconds(1);
  }
  return summerOffset - 3600;
}

}  // namespace

common::Result<BirthTime, BirthTimeError> ResolveBirthTime(const Place& place,
                                                           const CivilTime& clock) {
  absl::TimeZone zone;
  if (!absl::LoadTimeZone(place.zone, &zone)) return BirthTimeError{};
  const absl::TimeZone::TimeInfo info = zone.At(absl::CivilSecond(
      clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second));
  if (info.kind == absl::TimeZone::TimeInfo::SKIPPED) {
    // The clocks showed the second before the change, then the time after it.
    BirthTimeError skipped;
    skipped.fault = BirthTimeError::Fault::kSkipped;
    skipped.skippedFrom = HourMinute(zone.At(info.trans - absl::Seconds(1)).cs + 1);
    skipped.skippedTo = HourMinute(zone.At(info.trans).cs);
    return skipped;
  }
  // A time that came twice is read with the offset kept before the change: the earlier.
  const absl::Time instant = info.pre;
  const absl::TimeZone::CivilInfo kept = zone.At(instant);
  BirthTime b;
  b.place = place;
  b.clock = clock;
  b.utc = absl::ToUnixSeconds(instant);
  b.utcOffset = kept.offset;
  // A zone whose summer time is its standard time, with a "negative summer time" in winter
  // (Ireland since 1971), keeps no summer time by this count: its clocks are never ahead of
  // the standard time.
  const int save = kept.is_dst ? kept.offset - StandardOffset(zone, instant, kept.offset) : 0;
  b.summerTime = save > 0;
  b.summerOffset = save > 0 ? save : 0;
  b.abbreviation = kept.zone_abbr;
  b.repeated = info.kind == absl::TimeZone::TimeInfo::REPEATED;
  b.trueSolar = TrueSolarTime(b.utc, place.longitude, &b.equationOfTime);
  return b;
}

std::string UtcOffsetText(int seconds) {
  const char sign = seconds < 0 ? '-' : '+';
  const int s = std::abs(seconds);
  char text[16];
  if (s % 60 != 0) {
    std::snprintf(text, sizeof text, "%c%02d:%02d:%02d", sign, s / 3600, s / 60 % 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%c%02d:%02d", sign, s / 3600, s / 60 % 60);
  }
  return text;
}

std::string ClockText(const CivilTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
  return text;
}

}  // namespace horoscope
