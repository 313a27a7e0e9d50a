// The trigram texts: the panel of each trigram (by trigram number, 1 + its lines as binary
// digits, yang = 1, the bottom line least significant) and the two full-screen table pages.
// All code page 437.
#pragma once

#include <array>
#include <string_view>

namespace changes {

inline constexpr int kTrigramPanelLines = 14;
inline constexpr int kTrigramTableLines = 22;

// TrigramPanels[t - 1][q - 1] is line q of the panel of trigram number t.
extern const std::array<std::array<std::string_view, kTrigramPanelLines>, 8> TrigramPanels;

// The family arrangement of the trigrams (written from column 3) and the grid of hexagram
// numbers by upper and lower trigram (written from column 1).
extern const std::array<std::string_view, kTrigramTableLines> TrigramTablePage1;
extern const std::array<std::string_view, kTrigramTableLines> TrigramTablePage2;

}  // namespace changes
