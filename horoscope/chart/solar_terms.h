// The 24 solar terms of 1901 to 2100 and the chart by them: the year from the Start of Spring,
// the month from each "jie" term, the Rat hour from 23:00 on the next day's stem; and what the
// pillars show besides their elements: the hidden stems of each branch, the ten gods against
// the day stem, the na yin of each pillar, the luck pillars of the decades of life.
#pragma once

#include <array>
#include <cstdint>

#include "chart/chart_record.h"
#include "chart/compute.h"

namespace horoscope {

// Row r holds the terms of the Gregorian year 1901 + r, from the Lesser Cold (285 degrees of
// solar longitude, early January) on, one every 15 degrees: the Start of Spring (315 degrees)
// is entry 2, and the twelve "jie" terms that begin the months are the even entries. Each is
// the instant in minutes of universal time since 30 December 1899 00:00 (tools/; good to about
// a minute to 2050 and to two or three minutes by 2100, where the Earth's rotation is not yet
// known).
inline constexpr int kSolarTermYears = 200;
inline constexpr int kSolarTermFirstYear = 1901;
using SolarTermYear = std::array<int32_t, 24>;
using SolarTermsTable = std::array<SolarTermYear, kSolarTermYears>;
extern const SolarTermsTable SOLAR_TERMS;

// The English names of the terms, by entry of a row.
extern const char SOLAR_TERM_NAME[24][24];

// The offset of the time a birth was read in from universal time, in seconds, when no place
// gives it: the almanac's time, Beijing mean solar time (UTC+7:45:40) before 1929 and UTC+8 from
// then.
constexpr int32_t AlmanacUtcOffset(int year) { return year < 1929 ? 27940 : 28800; }

// How the chart by the solar terms counts the day at 23:00: the day pillar stays on the day of
// the clock (the hour pillar is then the next day's Rat hour), or moves to the next day.
enum class LateRat { kSameDay, kNextDay };

// The rule a chart is computed by, as the command line chose it: the lunar calendar's
// (COMPUTE) or the solar terms' (COMPUTE_SOLAR).
struct ChartRule {
  bool solarTerms = false;
  LateRat lateRat = LateRat::kSameDay;
};

// The chart by the solar terms: everything COMPUTE fills, with the year, month, day and hour
// pillars taken as above and DETAILS filled, SOLAR_TERMS set. `utcOffset` is the offset from
// universal time of the clock the birth time was read on, in seconds (AlmanacUtcOffset, or the
// offset of the place's zone at the birth); the day number and the day pillar follow the
// clock's date. The date must be 1 January 1902 to 31 December 2099. Pure: nothing is shown.
void COMPUTE_SOLAR(ChartRecord& chart, int32_t utcOffset, LateRat lateRat,
                   const SolarTermsTable& terms);
// The same with the day and hour pillars (and the day number) for the date and hour `time` (the
// true solar time of a place of birth), while the instant of the birth against the terms is
// still the clock time typed, read at `utcOffset`.
void COMPUTE_SOLAR(ChartRecord& chart, int32_t utcOffset, LateRat lateRat,
                   const SolarTermsTable& terms, const ChartTime& time);

// The pillar half of COMPUTE_SOLAR; returns the birth's instant in minutes since 30 December
// 1899 00:00 on its clock.
int64_t ComputeSolarPillars(ChartRecord& chart, int32_t utcOffset, LateRat lateRat,
                            const SolarTermsTable& terms);
int64_t ComputeSolarPillars(ChartRecord& chart, int32_t utcOffset, LateRat lateRat,
                            const SolarTermsTable& terms, const ChartTime& time);

// The details of four pillars already in the chart (M, N and the cyclic numbers G, E, L, H):
// hidden stems, ten gods, na yin and the luck pillars, counted from the birth instant
// `birthMinutes` (local minutes since 30 December 1899 00:00 on the clock of `utcOffset`).
void ComputeDetails(ChartRecord& chart, int64_t birthMinutes, int32_t utcOffset,
                    const SolarTermsTable& terms);

// The start of luck from the span between two instants (minutes since 30 December 1899 00:00,
// `from` not after `to`): the whole days between their dates and the double hours between
// their double hours (a double hour counted within its date, 23:00 the first of the next
// date; a negative count borrows a day), then three days to a year, one day to four months and
// one double hour to ten days.
struct LuckStart {
  int days = 0, doubleHours = 0;          // the span
  int years = 0, months = 0, daysOf = 0;  // the start: months 0 to 11, days 0 to 29
};
LuckStart CountLuckStart(int64_t from, int64_t to);

// The Gregorian date of a day number (days since 30 December 1899, 1 January 1900 on).
struct CivilDate {
  int year = 0, month = 0, day = 0;
};
CivilDate DateOfDay(int32_t days);

// Names for the section and the other forms of the chart.
extern const char STEM_PINYIN[11][5];    // by stem number 1 to 10 (0 unused)
extern const char BRANCH_PINYIN[12][5];  // by branch number as N holds it: 1 Zi ... 11 Xu, 0 Hai
extern const char STEM_HANZI[11][4];     // UTF-8, by stem number
extern const char BRANCH_HANZI[12][4];   // UTF-8, by branch number as N holds it
extern const char TEN_GOD_NAME[11][18];  // by TenGod
extern const char NA_YIN_NAME[30][22];   // by (cyclic number - 1) / 2

// The hidden stems of a branch (number as N holds it), main stem first: up to three stem numbers,
// 0 after the last.
extern const std::array<std::array<int16_t, 3>, 12> HIDDEN_STEMS;

// The ten god of stem `stem` against the day stem `day` (both 1 to 10).
TenGod TenGodOf(int stem, int day);

}  // namespace horoscope
