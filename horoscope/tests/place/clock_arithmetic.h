// Clock times moved by minutes, for the tests of the zones' changes.
#pragma once

#include <chrono>

#include "place/birth_time.h"

namespace horoscope::testing_clock {

// `t` and `minutes` more, the date carried.
inline CivilTime Plus(const CivilTime& t, int minutes) {
  using namespace std::chrono;
  const sys_seconds at = sys_days(year(t.year) / t.month / t.day) + hours(t.hour) +
                         std::chrono::minutes(t.minute + minutes);
  const sys_days day = floor<days>(at);
  const year_month_day date(day);
  const hh_mm_ss<seconds> time(at - day);
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          0};
}

}  // namespace horoscope::testing_clock
