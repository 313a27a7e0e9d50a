/*
 * Builds two charts by hand, without running COMPUTE, through two setters that tests can also call
 * on their own. The values repeat what compute_test.cpp expects for the same births, so a change
 * to one side needs the same change on the other.
 */
#include "testing/charts.h"

#include <cstdio>

#include "common/cp437.h"

namespace testing_charts {

using namespace horoscope;

void SetName(ChartRecord& chart, const std::string& name) {
  std::snprintf(chart.LINE_BUFFER, sizeof chart.LINE_BUFFER, "%s", name.c_str());
  std::snprintf(chart.QUERENT_NAME, sizeof chart.QUERENT_NAME, "%s", name.c_str());
  // Converted from the stored name, not from the argument, so a name cut to fit the buffer is cut
  // in both forms.
  std::snprintf(chart.QUERENT_NAME_UTF8, sizeof chart.QUERENT_NAME_UTF8, "%s",
                common::Cp437ToUtf8(chart.QUERENT_NAME).c_str());
}

void SetStage(ChartRecord& chart, int stage, int element, int strength, int sphere) {
  chart.AGES[stage][0] = static_cast<int16_t>(element);
  chart.AGES[stage][1] = static_cast<int16_t>(strength);
  chart.AGES[stage][2] = static_cast<int16_t>(sphere);
}

ChartRecord Ann() {
  ChartRecord c{};
  SetName(c, "Ann");
  c.QUERENT_SEX = 'f';
  c.DOB_DAY = 20;
  c.DOB_MONTH = 7;
  c.DOB_YEAR = 70;
  // The time as hhmm, of which DOB_HOUR is the part before the last two digits: 815 / 100 = 8.
  c.DOB_MIN = 815;
  c.DOB_HOUR = 8;
  c.DOUBLE_HOUR = 4;
  c.K = 18;
  c.J = 6;
  // Index 3 is the year pillar and index 2 the month pillar.
  const int16_t m[4] = {9, 8, 10, 7}, n[4] = {5, 2, 8, 11};
  const ELEMENT o[4] = {WATER, METAL, WATER, METAL}, q[4] = {WATER, EARTH, WOOD, METAL};
  for (int p = 0; p < 4; ++p) {
    c.M[p] = m[p];
    c.N[p] = n[p];
    c.O[p] = o[p];
    c.P[p] = EARTH;
    c.Q[p] = q[p];
  }
  c.YEAR_ELEMENT = METAL;
  c.YEAR_ANIMAL = 10;
  c.MONTH_ANIMAL = 5;
  c.DAY_ANIMAL = 4;
  c.ANIMAL_CASE = '0';
  c.PROMOTION = c.SUCCESS = c.ADVERSITY = c.CONFLICT = 1;
  c.MATRICULATION = 1;
  c.MATRIC_OFFSET = 1;
  // Each stage takes the element after the previous one, and the five strengths add up to 12.
  SetStage(c, 0, WOOD, 1, 3);
  SetStage(c, 1, FIRE, 0, 4);
  SetStage(c, 2, EARTH, 5, 0);
  SetStage(c, 3, METAL, 3, 1);
  SetStage(c, 4, WATER, 3, 2);
  return c;
}

// Leaves the birth date and the pillars unset, so it suits only sections that do not read them.
ChartRecord March1962(const std::string& name, char sex) {
  ChartRecord c{};
  SetName(c, name);
  c.QUERENT_SEX = sex;
  c.YEAR_ELEMENT = WATER;
  c.MATRICULATION = 3;
  c.MATRIC_OFFSET = 0;
  c.PEACE = 1;
  SetStage(c, 0, FIRE, 1, 1);
  SetStage(c, 1, EARTH, 1, 2);
  SetStage(c, 2, METAL, 3, 3);
  SetStage(c, 3, WATER, 4, 4);
  SetStage(c, 4, WOOD, 3, 0);
  return c;
}

}  // namespace testing_charts
