// The chart record of one querent, the element type and the constant reference tables (the
// almanacs are in chart/almanac.h).
//
// QUERENT fills the querent fields, COMPUTE every other field; the report sections only read
// the record. All integers are 16-bit as the calculation expects, except the 32-bit day number.
#pragma once

#include <array>
#include <cstdint>

#include "chart/cycle.h"

namespace horoscope {

// Room of the name line: 81 characters and a terminator.
inline constexpr int kLineBufferSize = 82;
// Room of the name as typed: the same 81 characters, each up to four bytes in UTF-8.
inline constexpr int kTypedNameSize = 4 * (kLineBufferSize - 1) + 1;

// Pillar arrays (M, N, O, P, Q) are indexed hour 0, day 1, month 2, year 3.
inline constexpr int kHourPillar = 0;
inline constexpr int kDayPillar = 1;
inline constexpr int kMonthPillar = 2;
inline constexpr int kYearPillar = 3;

// The ten gods: how a stem stands to the day stem by element (the same, produced by it,
// controlled by it, controlling it, producing it), each first for the same polarity and then
// for the other; the day stem itself is the day master.
enum TenGod : int16_t {
  FRIEND = 0,
  ROB_WEALTH,
  EATING_GOD,
  HURTING_OFFICER,
  INDIRECT_WEALTH,
  DIRECT_WEALTH,
  SEVEN_KILLINGS,
  DIRECT_OFFICER,
  INDIRECT_RESOURCE,
  DIRECT_RESOURCE,
  DAY_MASTER
};

// One decade of luck: the calendar year it begins in, the age then, its pillar.
struct LuckPillar {
  int16_t YEAR = 0;    // Gregorian year
  int16_t AGE = 0;     // whole years after the birth
  int16_t CYCLIC = 0;  // cyclic number 1 to 60
};

// What the chart by the solar terms shows besides the elements (chart/solar_terms.h), pillars
// indexed as the M to Q arrays are.
struct ChartDetails {
  std::array<int16_t, 4> CYCLIC = {};                 // cyclic number of each pillar
  std::array<TenGod, 4> STEM_GOD = {};                // of each stem; DAY_MASTER for the day
  std::array<std::array<int16_t, 3>, 4> HIDDEN = {};  // stem numbers, 0 after the last
  std::array<std::array<TenGod, 3>, 4> HIDDEN_GOD = {};
  std::array<int16_t, 4> NA_YIN = {};  // 0 to 29, (cyclic number - 1) / 2
  // The jie term the month pillar began with: its row and entry in SOLAR_TERMS and its instant
  // in minutes since 30 December 1899 00:00 on the birth's clock.
  int16_t MONTH_TERM_ROW = 0;
  int16_t MONTH_TERM_ENTRY = 0;
  int32_t MONTH_TERM_MINUTES = 0;
  // Luck: forward (to the next jie term) or backward (from the previous one); the span counted
  // in whole days and double hours; the start after the birth at three days a year; the date
  // the first decade begins; the eight decades.
  bool LUCK_FORWARD = true;
  int16_t SPAN_DAYS = 0;
  int16_t SPAN_DOUBLE_HOURS = 0;  // 0 to 11
  int16_t START_YEARS = 0;
  int16_t START_MONTHS = 0;                                // 0 to 11
  int16_t START_DAYS = 0;                                  // 0 to 29
  int16_t START_YEAR = 0, START_MONTH = 0, START_DAY = 0;  // Gregorian date
  std::array<LuckPillar, 8> LUCK = {};
};

struct ChartRecord {
  // Querent fields.
  char LINE_BUFFER[kLineBufferSize] = {};  // the name line as typed, terminated
  // The querent's name: LINE_BUFFER from its first non-blank character on. Kept as a copy so
  // that the record can be copied safely. CP437, '?' for what the code page lacks: the name in
  // text that goes out in code page 437.
  char QUERENT_NAME[kLineBufferSize] = {};
  // The same name as typed, in UTF-8 (normalisation form C), terminated: the name in text that
  // goes out in UTF-8 (the screen, the printer, files written as UTF-8).
  char QUERENT_NAME_UTF8[kTypedNameSize] = {};
  char QUERENT_SEX = 'm';  // 'm' or 'f'
  int16_t DOB_DAY = 0;     // 1 to the month's length
  int16_t DOB_MONTH = 0;   // 1 to 12
  int16_t DOB_YEAR = 0;    // year - 1900: 2 to 90, or to 199 with four-digit years
  int16_t DOB_MIN = 0;     // time typed as hhmm
  int16_t DOB_HOUR = 0;    // DOB_MIN / 100, 0 to 23

  // Calendar fields.
  int32_t DAYS_DATE = 0;  // days since 30 Dec 1899, one less for a birth in hour 0
  int16_t A = 0;          // DOB_DAY
  int16_t B = 0;          // month offset of the day cycle
  int16_t C = 0;          // year offset of the day cycle
  int16_t D = 0;          // leap-day correction
  int16_t E = 0;          // cyclic number of the day pillar, 1 to 60
  int16_t F = 0;          // E mod 10, the day stem (0 for the tenth)
  int16_t DOUBLE_HOUR = 0;
  int16_t G = 0;  // cyclic number of the hour pillar
  int16_t I = 0;  // almanac row of the Chinese year of birth, plus 1
  int16_t H = 0;  // cyclic number of the year pillar
  int16_t CHINESE_MONTH = 0;
  int16_t J = 0;                  // equal to CHINESE_MONTH
  int16_t K = 0;                  // day of the Chinese month, 1 upwards
  int16_t L = 0;                  // cyclic number of the month pillar
  std::array<int16_t, 4> M = {};  // stem numbers 1 to 10
  std::array<int16_t, 4> N = {};  // branch numbers 0 to 11
  std::array<ELEMENT, 4> O = {};  // stem elements
  std::array<ELEMENT, 4> P = {};  // branch elements
  std::array<ELEMENT, 4> Q = {};  // stem-branch elements
  ELEMENT YEAR_ELEMENT = WOOD;
  int16_t YEAR_ANIMAL = 0;    // 0 to 11, index of ANIMAL_NAME
  int16_t MONTH_ANIMAL = 0;   // CHINESE_MONTH - 1
  int16_t DAY_ANIMAL = 0;     // DOUBLE_HOUR
  int16_t ANIMAL_CASE = '0';  // '0', 'a', 'b', 'd' or 'm'

  // Pattern and wheel fields.
  std::array<int16_t, 5> RATING = {};    // strength of each element, sum 12
  std::array<int16_t, 15> FORTUNE = {};  // pillars per stem number 1 to 10
  std::array<int16_t, 15> HARMONY = {};  // pillars per branch number 0 to 11
  int16_t SUCCESS = 0;
  int16_t PROMOTION = 0;
  int16_t PEACE = 0;
  int16_t CONTENT = 0;
  int16_t ADVERSITY = 0;
  int16_t TRANQUILLITY = 0;
  int16_t CONFLICT = 0;
  int16_t MATRICULATION = 0;  // 0 to 5
  int16_t MATRIC_OFFSET = 0;  // 0 or 1
  // One row per stage of life (infancy, childhood, matriculation or maturity, adult life,
  // final years): element, strength, sphere.
  std::array<std::array<int16_t, 3>, 5> AGES = {};

  // The chart by the solar terms (--solar-terms): set by COMPUTE_SOLAR, which also fills the
  // details; COMPUTE clears it.
  bool SOLAR_TERMS = false;
  ChartDetails DETAILS = {};
};

// Reference texts. The sizes are the storage of each entry including its terminator. The
// numeric tables are in chart/cycle.h.
extern const char ELEMENT_NAME[5][6];
extern const char SPHERE_NAME[5][16];
extern const char ELEMENT_PROPERTY[5][16];
extern const char ELEMENT_CAREER[5][20];
extern const char STRENGTH_NAME[9][16];  // strengths 0 to 8
extern const char ROMAN[12][5];          // by branch number, 0 shown as "XII"
extern const char ANIMAL_NAME[12][10];   // by animal index, 0 = Rat
extern const char MODIFY[12][45];        // how each animal modifies a character

}  // namespace horoscope
