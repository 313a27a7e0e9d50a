// The list of the 64 hexagrams by their numbers, shown when one of them is to be examined.
#pragma once

#include <array>
#include <string_view>

namespace changes {

inline constexpr int kHexagramListLineCount = 22;

// Three columns of King Wen numbers and upper-case titles, written from column 1, rows 1-22.
extern const std::array<std::string_view, kHexagramListLineCount> HexagramListLines;

}  // namespace changes
