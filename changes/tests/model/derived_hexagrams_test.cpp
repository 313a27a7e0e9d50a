// The nuclear, opposite and inverse hexagrams of figures worked out by hand, and what holds of
// them over all 64: the King Wen order pairs each hexagram with its inverse, or with its
// opposite where the figure turned over is itself, and two steps of the nuclear hexagram
// always end in 1, 2, 63 or 64.
#include "model/derived_hexagrams.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/hexagram_tables.h"

namespace changes {
namespace {

// The derived hexagrams by King Wen number.
using Derive = HexagramIndex (*)(HexagramIndex);
int Of(Derive derive, int kingWen) {
  return KingWenNumberOf(derive(HexagramIndexOf(static_cast<KingWenNumber>(kingWen))));
}

TEST(DerivedHexagrams, FiguresWorkedOutByHand) {
  const struct {
    int kingWen, nuclear, opposite, inverse;
    const char* why;
  } cases[] = {
      {1, 1, 2, 1, "six yang lines: every part of it is heaven"},
      {2, 2, 1, 2, "six yin lines"},
      {19, 24, 33, 20, "lake under earth; 2-4 thunder, 3-5 earth"},
      {63, 64, 64, 64, "fire under water; 2-4 water, 3-5 fire"},
      {64, 63, 63, 63, "water under fire; 2-4 fire, 3-5 water"},
      {3, 23, 50, 4, "thunder under water; 2-4 earth, 3-5 mountain"},
      {11, 54, 12, 12, "heaven under earth; 2-4 lake, 3-5 thunder"},
      {12, 53, 11, 11, "earth under heaven; 2-4 mountain, 3-5 wind"},
      {27, 2, 28, 27, "thunder under mountain; 2-5 all yin"},
      {28, 1, 27, 28, "wind under lake; 2-5 all yang"},
      {29, 27, 30, 29, "water doubled; 2-4 thunder, 3-5 mountain"},
      {33, 44, 19, 34, "mountain under heaven; 2-4 wind, 3-5 heaven"},
      {5, 38, 35, 6, "heaven under water; 2-4 lake, 3-5 fire"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kingWen) + ": " + c.why);
    EXPECT_EQ(Of(NuclearHexagram, c.kingWen), c.nuclear);
    EXPECT_EQ(Of(OppositeHexagram, c.kingWen), c.opposite);
    EXPECT_EQ(Of(InverseHexagram, c.kingWen), c.inverse);
  }
  for (int outside : {0, 65}) {
    const auto b = static_cast<HexagramIndex>(outside);
    EXPECT_EQ(NuclearHexagram(b), 0);
    EXPECT_EQ(OppositeHexagram(b), 0);
    EXPECT_EQ(InverseHexagram(b), 0);
  }
}

TEST(DerivedHexagrams, WhatHoldsOfAllSixtyFour) {
  std::set<int> nuclei;
  for (int n = 1; n <= kHexagramCount; ++n) {
    SCOPED_TRACE("King Wen " + std::to_string(n));
    const int opposite = Of(OppositeHexagram, n), inverse = Of(InverseHexagram, n);
    EXPECT_NE(opposite, n);
    EXPECT_EQ(Of(OppositeHexagram, opposite), n);
    EXPECT_EQ(Of(InverseHexagram, inverse), n);
    // The pairs of the King Wen order: 1 and 2, 3 and 4, ...
    const int partner = n % 2 == 1 ? n + 1 : n - 1;
    EXPECT_EQ(inverse == n ? opposite : inverse, partner);
    const int nuclear = Of(NuclearHexagram, n);
    nuclei.insert(nuclear);
    const int twice = Of(NuclearHexagram, nuclear);
    EXPECT_TRUE(twice == 1 || twice == 2 || twice == 63 || twice == 64) << twice;
  }
  // Lines 3 and 4 are shared by the two trigrams, so 16 figures are nuclear ones.
  EXPECT_EQ(nuclei.size(), 16u);
  int ownInverse = 0;
  for (int n = 1; n <= kHexagramCount; ++n) ownInverse += Of(InverseHexagram, n) == n;
  EXPECT_EQ(ownInverse, 8);
}

}  // namespace
}  // namespace changes
