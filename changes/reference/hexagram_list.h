// The list of the 64 hexagrams and the examination of one of them by its number.
#pragma once

#include <array>
#include <string_view>

namespace changes {

inline constexpr int kHexagramListLineCount = 22;

// Three columns of King Wen numbers and upper-case titles, written from column 1, rows 1-22.
extern const std::array<std::string_view, kHexagramListLineCount> HexagramListLines;

// Main-menu entry 3: the list, a number from 1 to 64, and an unchanging reading of that
// hexagram, shown on its hexagram screen.
void ExamineByNumber();

}  // namespace changes
