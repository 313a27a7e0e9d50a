// The five elements, the cycle of sixty stem and branch pairs, and the numeric tables of the
// calendar conversion. The derived tables are worked out from their rules when the program is
// built.
#pragma once

#include <array>
#include <cstdint>

namespace horoscope {

// The five elements, stepped through cyclically in this order: the element after e is
// (e + 1) mod 5.
enum ELEMENT : int16_t { WOOD = 0, FIRE = 1, EARTH = 2, METAL = 3, WATER = 4 };

inline constexpr int16_t MONTH_LENGTH[12] = {31, 28, 31, 30, 31, 30,
                                             31, 31, 30, 31, 30, 31};  // by month - 1; Feb 28
inline constexpr ELEMENT BRANCH_EL[12] = {WATER, WATER, EARTH, WOOD,  WOOD,  EARTH,
                                          FIRE,  FIRE,  EARTH, METAL, METAL, EARTH};  // by branch
inline constexpr ELEMENT STEM_BRANCH[30] = {
    METAL, FIRE,  WOOD,  EARTH, METAL, FIRE,  WATER, EARTH, METAL, WOOD,
    WATER, EARTH, FIRE,  WOOD,  WATER, METAL, FIRE,  WOOD,  EARTH, METAL,
    FIRE,  WATER, EARTH, METAL, WOOD,  WATER, EARTH, FIRE,  WOOD,  WATER};  // by (n - 1) / 2

// The Gregorian rule.
constexpr bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

namespace cycle_rules {

// The days of a common year before each month, modulo 60.
constexpr std::array<int16_t, 12> DaysBeforeMonthMod60() {
  std::array<int16_t, 12> t{};
  int days = 0;
  for (int month = 0; month < 12; ++month) {
    t[month] = static_cast<int16_t>(days % 60);
    days += MONTH_LENGTH[month];
  }
  return t;
}

// The days step through the cycle of sixty without a break: 1 January 1900 is day 11 of the
// cycle (a chia-hsü day), and each year moves the next 1 January on by its length.
template <int kYears>
constexpr std::array<int16_t, kYears> FirstOfJanuaryOffsets() {
  std::array<int16_t, kYears> t{};
  int offset = 10;
  for (int y = 0; y < kYears; ++y) {
    t[y] = static_cast<int16_t>(offset);
    offset = (offset + (IsLeapYear(1900 + y) ? 366 : 365)) % 60;
  }
  return t;
}

}  // namespace cycle_rules

// Offsets of the day cycle: the days of a common year before each month, modulo 60, by month
// - 1; and by year - 1900 (1900 to 2099), the number such that 1 January of 1900 + y has day
// cyclic number TABLE2[y] + 1.
inline constexpr int kTable2Years = 200;
inline constexpr std::array<int16_t, 12> TABLE1 = cycle_rules::DaysBeforeMonthMod60();
inline constexpr std::array<int16_t, kTable2Years> TABLE2 =
    cycle_rules::FirstOfJanuaryOffsets<kTable2Years>();

}  // namespace horoscope
