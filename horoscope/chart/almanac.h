// The almanacs of Chinese month beginnings and the form COMPUTE reads them in.
//
// In each table row r is the Chinese year whose first month begins in 1901 + r and column c
// its month c + 1 (a leap month counted with the month before it). Each entry is the number of
// the last day before the month begins, counted as DAYS_DATE is (30 December 1899 is day 0);
// read in row order the entries rise strictly.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace horoscope {

using AlmanacYear = std::array<int32_t, 12>;

// The month beginnings of the Chinese calendar, computed from the new moons (tools/), for the
// years whose first month begins in 1901 to 2100.
inline constexpr int kCalendarAlmanacYears = 200;
using CalendarAlmanac = std::array<AlmanacYear, kCalendarAlmanacYears>;
extern const CalendarAlmanac CALENDAR_MONTHS;

// The figures of the original program, kept to reproduce its charts: 1901 to 2000.
inline constexpr int kLegacyAlmanacYears = 100;
using LegacyAlmanac = std::array<AlmanacYear, kLegacyAlmanacYears>;
extern const LegacyAlmanac LEGACY_MONTHS;

// An almanac's rows as one rising sequence of entries, with a table from every day number it
// covers to the month that day lies in, made once from the rows.
class Almanac {
 public:
  explicit Almanac(std::span<const AlmanacYear> rows);

  int Years() const { return static_cast<int>(rows_.size()); }
  int Entries() const { return static_cast<int>(entries_.size()); }
  // Entry i of the sequence, 0 to Entries() - 1.
  int32_t Entry(int i) const { return entries_[static_cast<size_t>(i)]; }
  std::span<const AlmanacYear> Rows() const { return rows_; }

  // The position of the first entry from entry 1 on that is not below `days`, or of the last
  // entry when every one is: the month count of the calendar conversion. Its month is the one
  // whose entry stands just before it.
  int MonthCount(int32_t days) const {
    if (days <= firstDay_) return 1;
    const int32_t offset = days - firstDay_;
    if (offset >= static_cast<int32_t>(countOfDay_.size())) return Entries() - 1;
    return countOfDay_[static_cast<size_t>(offset)];
  }

 private:
  std::span<const AlmanacYear> rows_;
  std::vector<int32_t> entries_;      // the rows one after the other
  int32_t firstDay_;                  // the day of entry 1; every day up to it counts 1
  std::vector<uint16_t> countOfDay_;  // by day - firstDay_, up to the last entry
};

enum class AlmanacChoice { kCalendar, kLegacy };

// The almanac of a choice, made at its first use.
const Almanac& MONTHS(AlmanacChoice choice);

}  // namespace horoscope
