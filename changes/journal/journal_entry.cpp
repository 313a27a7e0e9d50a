/*
 * Reads the current moment from the system as UTC seconds with an offset, and formats such a
 * moment as ISO 8601 text.
 */
#include "journal/journal_entry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace changes {

std::string IsoLocalTime(const JournalMoment& moment) {
  using namespace std::chrono;
  // With the offset added, the UTC calendar types give local fields: 0 seconds at offset 3600
  // prints 1970-01-01T01:00:00+01:00.
  const sys_seconds local{seconds{moment.unixSeconds + moment.offsetSeconds}};
  const sys_days day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss time{local - day};
  // The sign is printed apart: -12600 gives 210 minutes, shown as -03:30.
  const int offsetMinutes = std::abs(moment.offsetSeconds) / 60;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                moment.offsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
  return text;
}

JournalMoment SystemJournalClock::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Without a local time the moment counts as UTC.
  if (localtime_r(&now, &local) == nullptr) return {now, 0};
  return {now, static_cast<int>(local.tm_gmtoff)};
}

}  // namespace changes
