#include "model/derived_hexagrams.h"

namespace changes {
namespace {

// The figure of an index as six bits, bit 0 = line 1 (the bottom), set for a yang line; and
// back. Indexes outside 1 to 64 have none.
bool InRange(HexagramIndex b) { return b >= 1 && b <= kHexagramCount; }
unsigned FigureOf(HexagramIndex b) { return b - 1u; }
HexagramIndex IndexOf(unsigned figure) { return static_cast<HexagramIndex>((figure & 63u) + 1); }

}  // namespace

HexagramIndex NuclearHexagram(HexagramIndex b) {
  if (!InRange(b)) return 0;
  const unsigned figure = FigureOf(b);
  // Lines 2 to 4 become lines 1 to 3, lines 3 to 5 lines 4 to 6.
  return IndexOf(((figure >> 1) & 7u) | (((figure >> 2) & 7u) << 3));
}

HexagramIndex OppositeHexagram(HexagramIndex b) {
  return InRange(b) ? IndexOf(FigureOf(b) ^ 63u) : 0;
}

HexagramIndex InverseHexagram(HexagramIndex b) {
  if (!InRange(b)) return 0;
  const unsigned figure = FigureOf(b);
  unsigned turned = 0;
  for (int line = 0; line < 6; ++line) turned |= ((figure >> line) & 1u) << (5 - line);
  return IndexOf(turned);
}

}  // namespace changes
