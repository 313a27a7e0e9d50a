#include "place/birth_time.h"

#include <date/tz.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "place/solar_time.h"

namespace horoscope {

namespace {

// The zone of that name. The tz database (the zone names under /usr/share/zoneinfo) is read
// on the first call of the run and the zone's own file when it is first asked about; a run
// without a place calls neither. The library throws for a name it does not know.
const date::time_zone* FindZone(const std::string& name, std::string* reason) {
  try {
    return date::locate_zone(name);
  } catch (const std::exception& e) {
    if (reason) *reason = e.what();
    return nullptr;
  }
}

std::string HourMinute(std::chrono::seconds inDay) {
  const std::chrono::hh_mm_ss<std::chrono::seconds> t(inDay);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(t.hours().count()),
                static_cast<int>(t.minutes().count()));
  return text;
}

// The clock reading of a local time, "02:00".
std::string LocalClock(date::local_seconds local) {
  return HourMinute(local - std::chrono::floor<std::chrono::days>(local));
}

// The offset of the standard time in force before a period of summer time: that of the
// latest period without it. The system's zone files mark summer time but do not say by how
// much (the library's save is then only a flag), so it is the difference of the two offsets.
std::chrono::seconds StandardOffset(const date::time_zone& zone, const date::sys_info& summer) {
  date::sys_info info = summer;
  // Summer time is seldom kept through more than a few periods in a row (British double
  // summer time came on top of a year of summer time).
  for (int step = 0; step < 16 && info.save != std::chrono::minutes(0); ++step) {
    info = zone.get_info(info.begin - std::chrono::seconds(1));
  }
  return info.save == std::chrono::minutes(0) ? info.offset : summer.offset - std::chrono::hours(1);
}

}  // namespace

bool IsKnownZone(const std::string& zone, std::string* reason) {
  return FindZone(zone, reason) != nullptr;
}

BirthTimeResult ResolveBirthTime(const Place& place, const CivilTime& clock) {
  using namespace std::chrono;
  BirthTimeResult result;
  const date::time_zone* zone = FindZone(place.zone, &result.reason);
  if (!zone) {
    result.fault = BirthTimeFault::kUnknownZone;
    return result;
  }
  const date::local_seconds local =
      date::local_days(date::year(clock.year) / clock.month / clock.day) + hours(clock.hour) +
      minutes(clock.minute) + seconds(clock.second);
  date::local_info info;
  try {
    info = zone->get_info(local);
  } catch (const std::exception& e) {  // a zone file that cannot be read
    result.fault = BirthTimeFault::kUnknownZone;
    result.reason = e.what();
    return result;
  }
  if (info.result == date::local_info::nonexistent) {
    // first is the time before the change, second the time after it, which began at the
    // instant second.begin.
    result.fault = BirthTimeFault::kSkipped;
    result.skippedFrom =
        LocalClock(date::local_seconds((info.second.begin + info.first.offset).time_since_epoch()));
    result.skippedTo = LocalClock(
        date::local_seconds((info.second.begin + info.second.offset).time_since_epoch()));
    return result;
  }
  // A time that came twice is read with the offset kept before the change: the earlier.
  const date::sys_info& kept = info.first;
  BirthTime& b = result.birth;
  b.place = place;
  b.clock = clock;
  b.utc = (local.time_since_epoch() - kept.offset).count();
  b.utcOffset = static_cast<int>(kept.offset.count());
  b.summerTime = kept.save != minutes(0);
  if (b.summerTime) {
    b.summerOffset = static_cast<int>((kept.offset - StandardOffset(*zone, kept)).count());
  }
  b.abbreviation = kept.abbrev;
  b.repeated = info.result == date::local_info::ambiguous;
  b.trueSolar = TrueSolarTime(b.utc, place.longitude, &b.equationOfTime);
  return result;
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
