// Second half of the chart calculation: matriculation, element strengths, the Wheel of Fortune
// and the stem and branch patterns.
#include <cmath>

#include "chart/compute.h"

namespace horoscope {

void ComputeWheel(ChartRecord& chart) {
  ChartRecord& r = chart;

  // Matriculation: where the wheel starts. The value is a multiple of one sixth, kept in single
  // precision as the calculation has always done; a whole number moves the wheel on by one.
  float MATRIC_TEMP =
      static_cast<float>((r.M[kYearPillar] - 0.5) / 2 - (r.N[kMonthPillar] - 0.5) / 6);
  if (MATRIC_TEMP < 1.0) MATRIC_TEMP += 5.0f;
  r.MATRICULATION = static_cast<int16_t>(std::floor(MATRIC_TEMP));
  r.MATRIC_OFFSET = 0;
  if (MATRIC_TEMP - r.MATRICULATION < 0.1) {
    r.MATRIC_OFFSET = 1;
    r.MATRICULATION = static_cast<int16_t>((r.MATRICULATION + 4) % 5);
  }
  if (MATRIC_TEMP - r.MATRICULATION > 0.9) r.MATRIC_OFFSET = 1;

  // Element strengths: how often each element occurs among the twelve pillar elements.
  r.RATING = {};
  for (int p = 0; p < 4; ++p) {
    ++r.RATING[r.O[p]];
    ++r.RATING[r.P[p]];
    ++r.RATING[r.Q[p]];
  }

  // The Wheel of Fortune: the five elements in turn over the five stages of life; the element
  // of the year's branch stands in the sphere of Fate.
  const ELEMENT FATE_ELEMENT = r.P[kYearPillar];
  for (int s = 0; s < 5; ++s) {
    const int element = (r.MATRIC_OFFSET + r.MATRICULATION + s + 3) % 5;
    r.AGES[s][0] = static_cast<int16_t>(element);
    r.AGES[s][1] = r.RATING[element];
    r.AGES[s][2] = static_cast<int16_t>((element - FATE_ELEMENT + 5) % 5);
  }

  r.SUCCESS = r.PROMOTION = r.PEACE = 0;
  r.CONTENT = r.ADVERSITY = r.TRANQUILLITY = r.CONFLICT = 0;

  // Stem patterns. Presence is tested over entries 0 to 9 taken cyclically, so the tenth stem
  // (entry 10) takes part in the triads only.
  r.FORTUNE = {};
  for (int p = 0; p < 4; ++p) ++r.FORTUNE[r.M[p]];
  const auto& fortune = r.FORTUNE;
  if ((fortune[1] > 0 && fortune[5] > 0 && fortune[7] > 0) ||
      (fortune[2] > 0 && fortune[3] > 0 && fortune[4] > 0) ||
      (fortune[8] > 0 && fortune[9] > 0 && fortune[10] > 0)) {
    r.PROMOTION = 1;
  }
  for (int s = 0; s <= 8; ++s) {
    auto f = [&](int k) { return fortune[(s + k) % 10] > 0; };
    if (f(0) && ((f(1) && f(2)) || (f(1) && f(5)) || (f(2) && f(4)) || (f(2) && f(6)) ||
                 (f(3) && f(6)) || (f(4) && f(7)))) {
      r.SUCCESS = 1;
    }
    if (f(0) && f(5)) r.PEACE = 1;
  }

  // Branch patterns over the twelve branches taken cyclically; h(0) is the entry itself (entry
  // 12 is always empty).
  r.HARMONY = {};
  for (int p = 0; p < 4; ++p) ++r.HARMONY[r.N[p]];
  for (int s = 0; s <= 12; ++s) {
    auto h = [&](int k) { return r.HARMONY[k == 0 ? s : (s + k) % 12] > 0; };
    if (h(0) && h(2)) r.CONTENT = 1;
    if (h(0) && h(3)) r.ADVERSITY = 1;
    if (h(0) && h(4) && h(8)) r.TRANQUILLITY = 1;
    if (h(0) && h(6)) r.CONFLICT = 1;
  }
}

}  // namespace horoscope
