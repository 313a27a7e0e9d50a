// Second half of the chart calculation: matriculation, element strengths, the Wheel of Fortune
// and the stem and branch patterns.
#include <array>
#include <cmath>
#include <cstdint>

#include "chart/compute.h"

namespace horoscope {

namespace {

struct Matriculation {
  int16_t value;
  int16_t offset;
};

// Matriculation: where the wheel starts, from the year's stem and the month's branch. The value
// is a multiple of one sixth, kept in single precision as the calculation has always done; a
// whole number moves the wheel on by one.
Matriculation Matriculate(int yearStem, int monthBranch) {
  float MATRIC_TEMP = static_cast<float>((yearStem - 0.5) / 2 - (monthBranch - 0.5) / 6);
  if (MATRIC_TEMP < 1.0) MATRIC_TEMP += 5.0f;
  Matriculation m{static_cast<int16_t>(std::floor(MATRIC_TEMP)), 0};
  if (MATRIC_TEMP - m.value < 0.1) {
    m.offset = 1;
    m.value = static_cast<int16_t>((m.value + 4) % 5);
  }
  if (MATRIC_TEMP - m.value > 0.9) m.offset = 1;
  return m;
}

// The 120 stem and branch pairs a chart can have, worked out once at start-up by the same
// arithmetic (the single-precision rounding of std::floor cannot be worked out at build time).
const std::array<std::array<Matriculation, 12>, 11> kMatriculation = [] {
  std::array<std::array<Matriculation, 12>, 11> t{};
  for (int stem = 1; stem <= 10; ++stem) {
    for (int branch = 0; branch < 12; ++branch) t[stem][branch] = Matriculate(stem, branch);
  }
  return t;
}();

// The element of each stage of life by the element of the first stage, and the sphere of an
// element by the element of Fate: steps around the five elements.
constexpr std::array<std::array<int16_t, 5>, 5> kStageElement = [] {
  std::array<std::array<int16_t, 5>, 5> t{};
  for (int first = 0; first < 5; ++first) {
    for (int s = 0; s < 5; ++s) t[first][s] = static_cast<int16_t>((first + s) % 5);
  }
  return t;
}();
constexpr std::array<std::array<int16_t, 5>, 5> kSphere = [] {
  std::array<std::array<int16_t, 5>, 5> t{};
  for (int element = 0; element < 5; ++element) {
    for (int fate = 0; fate < 5; ++fate)
      t[element][fate] = static_cast<int16_t>((element - fate + 5) % 5);
  }
  return t;
}();

// The stem patterns of a set of stems (bit i for stem i, 1 to 10), as PROMOTION, SUCCESS and
// PEACE in bits 0, 1 and 2. The triads take all ten stems; the other patterns run over entries
// 0 to 9 taken cyclically, starting at each entry s from 0 to 8, so the tenth stem (entry 10)
// takes part in the triads only. With the ten entries held twice over, "entry (s + k) mod 10"
// is bit s + k, and bit s of a0 & ak tells whether the pattern holds from s.
constexpr unsigned StemPatterns(unsigned stems) {
  auto has = [stems](int i) { return (stems >> i) & 1u; };
  const unsigned promotion =
      (has(1) & has(5) & has(7)) | (has(2) & has(3) & has(4)) | (has(8) & has(9) & has(10));
  const unsigned ring10 = (stems & 0x3FFu) | ((stems & 0x3FFu) << 10);
  auto a = [ring10](int k) { return ring10 >> k; };
  const unsigned success = a(0) & ((a(1) & a(2)) | (a(1) & a(5)) | (a(2) & a(4)) | (a(2) & a(6)) |
                                   (a(3) & a(6)) | (a(4) & a(7)));
  const unsigned peace = a(0) & a(5);
  return promotion | ((success & 0x1FFu) != 0) << 1 | ((peace & 0x1FFu) != 0) << 2;
}

// The branch patterns of a set of branches (bit i for branch i, 0 to 11), taken cyclically
// from each branch, as CONTENT, ADVERSITY, TRANQUILLITY and CONFLICT in bits 0 to 3.
constexpr unsigned BranchPatterns(unsigned branches) {
  const unsigned ring12 = branches | (branches << 12);
  auto b = [ring12](int k) { return ring12 >> k; };
  return ((b(0) & b(2) & 0xFFFu) != 0) | ((b(0) & b(3) & 0xFFFu) != 0) << 1 |
         ((b(0) & b(4) & b(8) & 0xFFFu) != 0) << 2 | ((b(0) & b(6) & 0xFFFu) != 0) << 3;
}

// One in the counter of each element, eight bits a counter.
constexpr std::array<uint64_t, 5> kOneOf = {1, 1 << 8, 1 << 16, 1 << 24, uint64_t{1} << 32};

// Both by every set of stems and of branches.
constexpr std::array<uint8_t, 1 << 11> kStemPatterns = [] {
  std::array<uint8_t, 1 << 11> t{};
  for (unsigned stems = 0; stems < t.size(); ++stems)
    t[stems] = static_cast<uint8_t>(StemPatterns(stems));
  return t;
}();
constexpr std::array<uint8_t, 1 << 12> kBranchPatterns = [] {
  std::array<uint8_t, 1 << 12> t{};
  for (unsigned branches = 0; branches < t.size(); ++branches) {
    t[branches] = static_cast<uint8_t>(BranchPatterns(branches));
  }
  return t;
}();

}  // namespace

void ComputeWheel(ChartRecord& chart) {
  ChartRecord& r = chart;

  const int yearStem = r.M[kYearPillar], monthBranch = r.N[kMonthPillar];
  const Matriculation m = (yearStem >= 1 && yearStem <= 10 && monthBranch >= 0 && monthBranch < 12)
                              ? kMatriculation[yearStem][monthBranch]
                              : Matriculate(yearStem, monthBranch);
  r.MATRICULATION = m.value;
  r.MATRIC_OFFSET = m.offset;

  // Element strengths: how often each element occurs among the twelve pillar elements. The
  // counts are gathered in one word, eight bits a counter, rather than by incrementing table
  // entries one after another.
  uint64_t elements = 0;
#pragma GCC unroll 4
  for (int p = 0; p < 4; ++p) {
    elements += kOneOf[r.O[p]] + kOneOf[r.P[p]] + kOneOf[r.Q[p]];
  }
#pragma GCC unroll 5
  for (int e = 0; e < 5; ++e) r.RATING[e] = static_cast<int16_t>((elements >> (8 * e)) & 0xFF);

  // The Wheel of Fortune: the five elements in turn over the five stages of life; the element
  // of the year's branch stands in the sphere of Fate.
  const ELEMENT FATE_ELEMENT = r.P[kYearPillar];
  const auto& stages = kStageElement[(r.MATRIC_OFFSET + r.MATRICULATION + 3) % 5];
#pragma GCC unroll 5
  for (int s = 0; s < 5; ++s) {
    const int element = stages[s];
    r.AGES[s][0] = static_cast<int16_t>(element);
    r.AGES[s][1] = r.RATING[element];
    r.AGES[s][2] = kSphere[element][FATE_ELEMENT];
  }

  // Pillars per stem number (1 to 10) and per branch number (0 to 11), and which of them are
  // present: bit i of `stems` or `branches` for stem or branch i.
  r.FORTUNE = {};
  r.HARMONY = {};
  unsigned stems = 0, branches = 0;
#pragma GCC unroll 4
  for (int p = 0; p < 4; ++p) {
    ++r.FORTUNE[r.M[p]];
    ++r.HARMONY[r.N[p]];
    stems |= 1u << r.M[p];
    branches |= 1u << r.N[p];
  }
  const unsigned stemPatterns = kStemPatterns[stems & 0x7FFu];
  r.PROMOTION = static_cast<int16_t>(stemPatterns & 1u);
  r.SUCCESS = static_cast<int16_t>(stemPatterns >> 1 & 1u);
  r.PEACE = static_cast<int16_t>(stemPatterns >> 2 & 1u);
  const unsigned branchPatterns = kBranchPatterns[branches & 0xFFFu];
  r.CONTENT = static_cast<int16_t>(branchPatterns & 1u);
  r.ADVERSITY = static_cast<int16_t>(branchPatterns >> 1 & 1u);
  r.TRANQUILLITY = static_cast<int16_t>(branchPatterns >> 2 & 1u);
  r.CONFLICT = static_cast<int16_t>(branchPatterns >> 3 & 1u);
}

}  // namespace horoscope
