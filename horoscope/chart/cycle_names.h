// The characters of the five elements (UTF-8), and the stem and branch numbers the forms of a
// chart give; the names of the stems and branches are in chart/solar_terms.h.
#pragma once

#include <string_view>

#include "chart/cycle.h"

namespace horoscope {

// By ELEMENT.
inline constexpr std::string_view ELEMENT_HANZI[5] = {"木", "火", "土", "金", "水"};

// The stem 1 to 10 of a cyclic number 1 to 60 (its branch 0 to 11 is the number modulo 12).
constexpr int StemOfCycle(int cyclic) { return cyclic % 10 == 0 ? 10 : cyclic % 10; }

// The branch number 1 to 12 of the chart's branch 0 to 11 (0 is the twelfth, Hai).
constexpr int BranchNumber(int chartBranch) { return chartBranch == 0 ? 12 : chartBranch; }

}  // namespace horoscope
