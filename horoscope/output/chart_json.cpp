// The chart's figures as one JSON object, written with nlohmann/json (Debian's
// nlohmann-json3-dev): it escapes every string as JSON needs and keeps the keys in the order
// they are set, the order horoscope(1) lists them in.
#include <nlohmann/json.hpp>
#include <string>

#include "chart/cycle_names.h"
#include "output/chart_forms.h"

namespace horoscope {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPillarKeys[4] = {"hour", "day", "month", "year"};
constexpr const char* kPatternNames[7] = {"success",   "promotion",    "peace",   "content",
                                          "adversity", "tranquillity", "conflict"};

Json Pillar(const ChartRecord& chart, int p) {
  const int stem = chart.M[p];
  const int branch = BranchNumber(chart.N[p]);
  const int16_t cyclic[4] = {chart.G, chart.E, chart.L, chart.H};
  Json pillar;
  pillar["cycle"] = cyclic[p];
  pillar["stem"] = stem;
  pillar["branch"] = branch;
  pillar["stem_name"] = STEM_PINYIN[stem];
  pillar["branch_name"] = BRANCH_PINYIN[branch];
  pillar["stem_character"] = STEM_HANZI[stem];
  pillar["branch_character"] = BRANCH_HANZI[branch];
  pillar["roman"] = ROMAN[chart.N[p]];
  pillar["element"] = ELEMENT_NAME[chart.O[p]];
  pillar["branch_element"] = ELEMENT_NAME[chart.P[p]];
  pillar["stem_branch_element"] = ELEMENT_NAME[chart.Q[p]];
  return pillar;
}

}  // namespace

std::string ChartJson(const ChartRecord& chart, const ChartIdentity& identity) {
  Json j;
  j["name"] = identity.name;
  j["sex"] = std::string(1, chart.QUERENT_SEX);
  j["born"] = identity.born;
  j["chart_time"] = identity.chartTime;
  // The place of birth, when one is given, and the true solar time there the chart is cast for.
  if (const BirthTime* birth = identity.birth) {
    const Place& place = birth->place;
    Json& at = j["place"];
    at["name"] = place.name.empty() ? Json(nullptr) : Json(place.name);
    at["country"] = place.country.empty() ? Json(nullptr) : Json(place.country);
    at["latitude"] = place.hasLatitude ? Json(place.latitude) : Json(nullptr);
    at["longitude"] = place.longitude;
    at["zone"] = place.zone;
    at["utc_offset"] = UtcOffsetText(birth->utcOffset);
    at["dst"] = birth->summerTime;
    j["true_solar_time"] = ClockText(birth->trueSolar);
  }
  j["almanac"] = identity.legacyAlmanac ? "legacy" : "calendar";
  j["day_number"] = chart.DAYS_DATE;
  // The almanac counts a leap month's days with the month before it.
  j["chinese_date"] = {
      {"year", 1900 + chart.I}, {"month", chart.J}, {"day", chart.K}, {"leap", false}};
  j["double_hour"] = chart.DOUBLE_HOUR;
  j["year_animal"] = ANIMAL_NAME[chart.YEAR_ANIMAL];
  j["month_animal"] = ANIMAL_NAME[chart.MONTH_ANIMAL];
  j["day_animal"] = ANIMAL_NAME[chart.DAY_ANIMAL];
  j["year_element"] = ELEMENT_NAME[chart.YEAR_ELEMENT];
  Json& pillars = j["pillars"];
  for (int p = 0; p < 4; ++p) pillars[kPillarKeys[p]] = Pillar(chart, p);
  Json& elements = j["elements"];
  for (int e = 0; e < 5; ++e) elements[ELEMENT_NAME[e]] = chart.RATING[e];
  Json& wheel = j["wheel"];
  wheel["matriculation"] = chart.MATRICULATION;
  wheel["offset"] = chart.MATRIC_OFFSET;
  wheel["stages"] = Json::array();
  for (int s = 0; s < 5; ++s) {
    wheel["stages"].push_back({{"stage", StageName(chart, s)},
                               {"element", ELEMENT_NAME[chart.AGES[s][0]]},
                               {"strength", chart.AGES[s][1]},
                               {"sphere", SPHERE_NAME[chart.AGES[s][2]]}});
  }
  const int16_t flags[7] = {chart.SUCCESS,   chart.PROMOTION,    chart.PEACE,   chart.CONTENT,
                            chart.ADVERSITY, chart.TRANQUILLITY, chart.CONFLICT};
  Json& patterns = j["patterns"] = Json::array();
  for (int f = 0; f < 7; ++f) {
    if (flags[f] != 0) patterns.push_back(kPatternNames[f]);
  }
  // With the solar terms: hidden_stems, ten_gods, na_yin and luck follow here.
  // A name that is not UTF-8 cannot reach here (the command line refuses it); should one, its
  // bad bytes become U+FFFD rather than end the program.
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace horoscope
