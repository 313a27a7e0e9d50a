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

// The 120 stem and branch pairs a chart can have, worked out once by the same arithmetic.
const std::array<std::array<Matriculation, 12>, 11>& MatriculationTable() {
  static const auto table = [] {
    std::array<std::array<Matriculation, 12>, 11> t{};
    for (int stem = 1; stem <= 10; ++stem) {
      for (int branch = 0; branch < 12; ++branch) t[stem][branch] = Matriculate(stem, branch);
    }
    return t;
  }();
  return table;
}

}  // namespace

void ComputeWheel(ChartRecord& chart) {
  ChartRecord& r = chart;

  const int yearStem = r.M[kYearPillar], monthBranch = r.N[kMonthPillar];
  const Matriculation m = (yearStem >= 1 && yearStem <= 10 && monthBranch >= 0 && monthBranch < 12)
                              ? MatriculationTable()[yearStem][monthBranch]
                              : Matriculate(yearStem, monthBranch);
  r.MATRICULATION = m.value;
  r.MATRIC_OFFSET = m.offset;

  // Element strengths: how often each element occurs among the twelve pillar elements. The
  // counts are gathered in one word, eight bits a counter, rather than by incrementing table
  // entries one after another.
  uint64_t elements = 0;
  for (int p = 0; p < 4; ++p) {
    elements += uint64_t{1} << (8 * r.O[p]);
    elements += uint64_t{1} << (8 * r.P[p]);
    elements += uint64_t{1} << (8 * r.Q[p]);
  }
  for (int e = 0; e < 5; ++e) r.RATING[e] = static_cast<int16_t>((elements >> (8 * e)) & 0xFF);

  // The Wheel of Fortune: the five elements in turn over the five stages of life; the element
  // of the year's branch stands in the sphere of Fate.
  const ELEMENT FATE_ELEMENT = r.P[kYearPillar];
  for (int s = 0; s < 5; ++s) {
    const int element = (r.MATRIC_OFFSET + r.MATRICULATION + s + 3) % 5;
    r.AGES[s][0] = static_cast<int16_t>(element);
    r.AGES[s][1] = r.RATING[element];
    r.AGES[s][2] = static_cast<int16_t>((element - FATE_ELEMENT + 5) % 5);
  }

  // Pillars per stem number (1 to 10) and per branch number (0 to 11), gathered the same way,
  // four bits a counter.
  uint64_t stemCounts = 0, branchCounts = 0;
  for (int p = 0; p < 4; ++p) {
    stemCounts += uint64_t{1} << (4 * r.M[p]);
    branchCounts += uint64_t{1} << (4 * r.N[p]);
  }
  r.FORTUNE = {};
  r.HARMONY = {};
  unsigned stems = 0, branches = 0;  // bit i: stem or branch i is present
  for (int i = 0; i <= 10; ++i) {
    r.FORTUNE[i] = static_cast<int16_t>((stemCounts >> (4 * i)) & 0xF);
    stems |= (r.FORTUNE[i] > 0 ? 1u : 0u) << i;
  }
  for (int i = 0; i < 12; ++i) {
    r.HARMONY[i] = static_cast<int16_t>((branchCounts >> (4 * i)) & 0xF);
    branches |= (r.HARMONY[i] > 0 ? 1u : 0u) << i;
  }
  auto has = [](unsigned bits, int i) { return (bits >> i) & 1u; };

  // Stem triads.
  r.PROMOTION = static_cast<int16_t>((has(stems, 1) & has(stems, 5) & has(stems, 7)) |
                                     (has(stems, 2) & has(stems, 3) & has(stems, 4)) |
                                     (has(stems, 8) & has(stems, 9) & has(stems, 10)));

  // Stem patterns over entries 0 to 9 taken cyclically, starting at each entry s from 0 to 8;
  // the tenth stem (entry 10) takes part in the triads only. With the ten entries held twice
  // over, "entry (s + k) mod 10" is bit s + k, and bit s of a0 & ak tells whether the pattern
  // holds from s, for all starting entries at once.
  const unsigned ring10 = (stems & 0x3FFu) | ((stems & 0x3FFu) << 10);
  auto a = [ring10](int k) { return ring10 >> k; };
  const unsigned success = a(0) & ((a(1) & a(2)) | (a(1) & a(5)) | (a(2) & a(4)) | (a(2) & a(6)) |
                                   (a(3) & a(6)) | (a(4) & a(7)));
  r.SUCCESS = static_cast<int16_t>((success & 0x1FFu) != 0);
  r.PEACE = static_cast<int16_t>((a(0) & a(5) & 0x1FFu) != 0);

  // Branch patterns over the twelve branches taken cyclically, from each branch s from 0 to 11,
  // the same way. (Entry 12 of the table is never filled, as branches are 0 to 11.)
  const unsigned ring12 = branches | (branches << 12);
  auto b = [ring12](int k) { return ring12 >> k; };
  r.CONTENT = static_cast<int16_t>((b(0) & b(2) & 0xFFFu) != 0);
  r.ADVERSITY = static_cast<int16_t>((b(0) & b(3) & 0xFFFu) != 0);
  r.TRANQUILLITY = static_cast<int16_t>((b(0) & b(4) & b(8) & 0xFFFu) != 0);
  r.CONFLICT = static_cast<int16_t>((b(0) & b(6) & 0xFFFu) != 0);
}

}  // namespace horoscope
