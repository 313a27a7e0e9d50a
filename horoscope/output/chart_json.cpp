// The chart's figures as one JSON object, written with nlohmann/json (Debian's
// nlohmann-json3-dev): it escapes every string as JSON needs and keeps the keys in the order
// they are set, the order horoscope(1) lists them in.
#include <nlohmann/json.hpp>
#include <string>

#include "chart/cycle_names.h"
#include "chart/solar_terms.h"
#include "output/chart_forms.h"

namespace horoscope {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPillarKeys[4] = {"hour", "day", "month", "year"};
constexpr const char* kPatternNames[7] = {"success",   "promotion",    "peace",   "content",
                                          "adversity", "tranquillity", "conflict"};

// The number 1 to 60 in the cycle of the stem 1 to 10 and the branch 0 to 11 (as N holds it).
int CyclicNumber(int stem, int branch) {
  for (int n = 1; n <= 60; ++n) {
    if (n % 10 == stem % 10 && n % 12 == branch) return n;
  }
  return 0;
}

// The keys of the chart by the solar terms, each by pillar: the hidden stems, the ten gods of
// the stem and of the hidden stems, the na yin; and the pillars of luck.
void SolarTermsKeys(const ChartRecord& chart, Json& j) {
  const ChartDetails& d = chart.DETAILS;
  Json& hidden = j["hidden_stems"];
  Json& gods = j["ten_gods"];
  Json& naYin = j["na_yin"];
  for (int p = 0; p < 4; ++p) {
    Json stems = Json::array(), hiddenGods = Json::array();
    for (int h = 0; h < 3 && d.HIDDEN[p][h] != 0; ++h) {
      stems.push_back(d.HIDDEN[p][h]);
      hiddenGods.push_back(TEN_GOD_NAME[d.HIDDEN_GOD[p][h]]);
    }
    hidden[kPillarKeys[p]] = stems;
    gods[kPillarKeys[p]] = {{"stem", TEN_GOD_NAME[d.STEM_GOD[p]]}, {"hidden", hiddenGods}};
    naYin[kPillarKeys[p]] = {{"name", NA_YIN_NAME[d.NA_YIN[p]]},
                             {"element", ELEMENT_NAME[STEM_BRANCH[d.NA_YIN[p]]]}};
  }
  Json& luck = j["luck"];
  luck["direction"] = d.LUCK_FORWARD ? "forward" : "backward";
  luck["start"] = {{"years", d.START_YEARS}, {"months", d.START_MONTHS}, {"days", d.START_DAYS}};
  luck["pillars"] = Json::array();
  for (const LuckPillar& decade : d.LUCK) {
    const int n = decade.CYCLIC;
    luck["pillars"].push_back({{"start_year", decade.YEAR},
                               {"age", decade.AGE},
                               {"stem", n % 10 == 0 ? 10 : n % 10},
                               {"branch", BranchNumber(n % 12)}});
  }
}

Json Pillar(const ChartRecord& chart, int p) {
  const int stem = chart.M[p];
  const int branch = BranchNumber(chart.N[p]);
  Json pillar;
  pillar["cycle"] = CyclicNumber(stem, chart.N[p]);
  pillar["stem"] = stem;
  pillar["branch"] = branch;
  pillar["stem_name"] = STEM_PINYIN[stem];
  pillar["branch_name"] = BRANCH_PINYIN[chart.N[p]];
  pillar["stem_character"] = STEM_HANZI[stem];
  pillar["branch_character"] = BRANCH_HANZI[chart.N[p]];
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
  j["solar_terms"] = chart.SOLAR_TERMS;
  if (chart.SOLAR_TERMS) SolarTermsKeys(chart, j);
  // A name that is not UTF-8 cannot reach here (the command line refuses it); should one, its
  // bad bytes become U+FFFD rather than end the program.
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace horoscope
