// The built-in hexagram tables: traditional numbers, line figures and names, all ordered by
// hexagram index (1 + the sum of 2^(line - 1) over the yang lines, line 1 at the bottom).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace changes {

using HexagramIndex = std::uint8_t;  // 1 to 64
using KingWenNumber = std::uint8_t;  // 1 to 64, the number the user sees
using LineCode = std::uint8_t;       // 0 to 3 for the values 6 to 9

// Six line codes, element 0 = line 1 (the bottom line).
using HexagramLines = std::array<LineCode, 6>;

inline constexpr int kHexagramCount = 64;
inline constexpr std::size_t kChineseNameMax = 10;
inline constexpr std::size_t kEnglishNameMax = 30;

// The King Wen number of a hexagram index; 0 for an index outside 1 to 64.
KingWenNumber KingWenNumberOf(HexagramIndex b);

// The hexagram index of a King Wen number; 0 for a number outside 1 to 64.
HexagramIndex HexagramIndexOf(KingWenNumber n);

// The six lines of King Wen number n, bottom first: 1 for yang, 2 for yin. All zero outside
// 1 to 64.
HexagramLines KingWenLines(KingWenNumber n);

// Romanised name with its leading blanks, as written after the number on a hexagram screen.
std::string_view HexagramChineseName(HexagramIndex b);

// English title with the leading blanks that centre it under a hexagram drawn at columns 25-51.
std::string_view HexagramEnglishName(HexagramIndex b);

}  // namespace changes
