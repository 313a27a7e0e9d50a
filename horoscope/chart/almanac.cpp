#include "chart/almanac.h"

namespace horoscope {

Almanac::Almanac(std::span<const AlmanacYear> rows) : rows_(rows) {
  for (const AlmanacYear& year : rows) entries_.insert(entries_.end(), year.begin(), year.end());
  firstDay_ = Entry(1);
  // Day by day from entry 1 to the last entry: a day belongs to the first entry not below it.
  const int32_t lastDay = Entry(Entries() - 1);
  countOfDay_.resize(static_cast<size_t>(lastDay - firstDay_ + 1));
  int count = 1;
  for (int32_t day = firstDay_; day <= lastDay; ++day) {
    while (Entry(count) < day) ++count;
    countOfDay_[static_cast<size_t>(day - firstDay_)] = static_cast<uint16_t>(count);
  }
}

namespace {

// Each made at its first use only: a run needs one of them.
const Almanac& CalendarAlmanacView() {
  static const Almanac calendar(CALENDAR_MONTHS);
  return calendar;
}

const Almanac& LegacyAlmanacView() {
  static const Almanac legacy(LEGACY_MONTHS);
  return legacy;
}

}  // namespace

const Almanac& MONTHS(AlmanacChoice choice) {
  return choice == AlmanacChoice::kLegacy ? LegacyAlmanacView() : CalendarAlmanacView();
}

}  // namespace horoscope
