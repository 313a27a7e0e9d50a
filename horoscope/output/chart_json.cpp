// The chart's figures as one JSON object, written as it goes by JsonWriter in the order
// horoscope(1) lists the keys: indented for the one chart of --format json, on one line for
// each record of the JSON Lines of a table of births.
#include <string>

#include "chart/cycle_names.h"
#include "chart/solar_terms.h"
#include "output/chart_forms.h"
#include "output/json_writer.h"

namespace horoscope {

namespace {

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

// A stem and a branch by number, name and character, as each pillar gives them.
void StemAndBranch(JsonWriter& json, int stem, int chartBranch) {
  json.Member("stem", stem);
  json.Member("branch", BranchNumber(chartBranch));
  json.Member("stem_name", STEM_PINYIN[stem]);
  json.Member("branch_name", BRANCH_PINYIN[chartBranch]);
  json.Member("stem_character", STEM_HANZI[stem]);
  json.Member("branch_character", BRANCH_HANZI[chartBranch]);
}

// The keys of the chart by the solar terms, each by pillar: the hidden stems, the ten gods of
// the stem and of the hidden stems, the na yin; and the pillars of luck.
void SolarTermsKeys(const ChartRecord& chart, JsonWriter& json) {
  const ChartDetails& d = chart.DETAILS;
  json.Key("hidden_stems");
  json.BeginObject();
  for (int p = 0; p < 4; ++p) {
    json.Key(kPillarKeys[p]);
    json.BeginArray();
    for (int h = 0; h < 3 && d.HIDDEN[p][h] != 0; ++h) json.Int(d.HIDDEN[p][h]);
    json.EndArray();
  }
  json.EndObject();
  json.Key("ten_gods");
  json.BeginObject();
  for (int p = 0; p < 4; ++p) {
    json.Key(kPillarKeys[p]);
    json.BeginObject();
    json.Member("stem", TEN_GOD_NAME[d.STEM_GOD[p]]);
    json.Key("hidden");
    json.BeginArray();
    for (int h = 0; h < 3 && d.HIDDEN[p][h] != 0; ++h)
      json.FixedString(TEN_GOD_NAME[d.HIDDEN_GOD[p][h]]);
    json.EndArray();
    json.EndObject();
  }
  json.EndObject();
  json.Key("na_yin");
  json.BeginObject();
  for (int p = 0; p < 4; ++p) {
    json.Key(kPillarKeys[p]);
    json.BeginObject();
    json.Member("name", NA_YIN_NAME[d.NA_YIN[p]]);
    json.Member("element", ELEMENT_NAME[STEM_BRANCH[d.NA_YIN[p]]]);
    json.EndObject();
  }
  json.EndObject();
  json.Key("luck");
  json.BeginObject();
  json.Member("direction", d.LUCK_FORWARD ? "forward" : "backward");
  json.Key("start");
  json.BeginObject();
  json.Member("years", d.START_YEARS);
  json.Member("months", d.START_MONTHS);
  json.Member("days", d.START_DAYS);
  json.EndObject();
  json.Key("pillars");
  json.BeginArray();
  for (const LuckPillar& decade : d.LUCK) {
    json.BeginObject();
    json.Member("start_year", decade.YEAR);
    json.Member("age", decade.AGE);
    StemAndBranch(json, StemOfCycle(decade.CYCLIC), decade.CYCLIC % 12);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void Pillar(JsonWriter& json, const ChartRecord& chart, int p) {
  json.BeginObject();
  json.Member("cycle", CyclicNumber(chart.M[p], chart.N[p]));
  StemAndBranch(json, chart.M[p], chart.N[p]);
  json.Member("roman", ROMAN[chart.N[p]]);
  json.Member("element", ELEMENT_NAME[chart.O[p]]);
  json.Member("branch_element", ELEMENT_NAME[chart.P[p]]);
  json.Member("stem_branch_element", ELEMENT_NAME[chart.Q[p]]);
  json.EndObject();
}

// A text, or null when there is none.
void TextOrNull(JsonWriter& json, std::string_view key, const std::string& text) {
  json.Key(key);
  if (text.empty()) {
    json.Null();
  } else {
    json.String(text);
  }
}

void ChartObject(JsonWriter& json, const ChartRecord& chart, const ChartIdentity& identity) {
  json.BeginObject();
  json.Member("name", identity.name);
  const char sex[2] = {chart.QUERENT_SEX, '\0'};
  json.Member("sex", sex);
  json.Member("born", identity.born);
  json.Member("chart_time", identity.chartTime);
  // The place of birth, when one is given, and the true solar time there the chart is cast for.
  if (const BirthTime* birth = identity.birth) {
    const Place& place = birth->place;
    json.Key("place");
    json.BeginObject();
    TextOrNull(json, "name", place.name);
    TextOrNull(json, "country", place.country);
    json.Key("latitude");
    if (place.hasLatitude) {
      json.Double(place.latitude);
    } else {
      json.Null();
    }
    json.Member("longitude", place.longitude);
    json.Member("zone", place.zone);
    json.Member("utc_offset", UtcOffsetText(birth->utcOffset));
    json.Member("dst", birth->summerTime);
    json.EndObject();
    json.Member("true_solar_time", ClockText(birth->trueSolar));
  }
  json.Member("almanac", identity.legacyAlmanac ? "legacy" : "calendar");
  json.Member("day_number", chart.DAYS_DATE);
  // The almanac counts a leap month's days with the month before it.
  json.Key("chinese_date");
  json.BeginObject();
  json.Member("year", 1900 + chart.I);
  json.Member("month", chart.J);
  json.Member("day", chart.K);
  json.Member("leap", false);
  json.EndObject();
  json.Member("double_hour", chart.DOUBLE_HOUR);
  json.Member("year_animal", ANIMAL_NAME[chart.YEAR_ANIMAL]);
  json.Member("month_animal", ANIMAL_NAME[chart.MONTH_ANIMAL]);
  json.Member("day_animal", ANIMAL_NAME[chart.DAY_ANIMAL]);
  json.Member("year_element", ELEMENT_NAME[chart.YEAR_ELEMENT]);
  json.Key("pillars");
  json.BeginObject();
  for (int p = 0; p < 4; ++p) {
    json.Key(kPillarKeys[p]);
    Pillar(json, chart, p);
  }
  json.EndObject();
  json.Key("elements");
  json.BeginObject();
  for (int e = 0; e < 5; ++e) json.Member(ELEMENT_NAME[e], chart.RATING[e]);
  json.EndObject();
  json.Key("wheel");
  json.BeginObject();
  json.Member("matriculation", chart.MATRICULATION);
  json.Member("offset", chart.MATRIC_OFFSET);
  json.Key("stages");
  json.BeginArray();
  for (int s = 0; s < 5; ++s) {
    json.BeginObject();
    json.Member("stage", StageName(chart, s));
    json.Member("element", ELEMENT_NAME[chart.AGES[s][0]]);
    json.Member("strength", chart.AGES[s][1]);
    json.Member("sphere", SPHERE_NAME[chart.AGES[s][2]]);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  const int16_t flags[7] = {chart.SUCCESS,   chart.PROMOTION,    chart.PEACE,   chart.CONTENT,
                            chart.ADVERSITY, chart.TRANQUILLITY, chart.CONFLICT};
  json.Key("patterns");
  json.BeginArray();
  for (int f = 0; f < 7; ++f) {
    if (flags[f] != 0) json.FixedString(kPatternNames[f]);
  }
  json.EndArray();
  json.Member("solar_terms", chart.SOLAR_TERMS);
  if (chart.SOLAR_TERMS) SolarTermsKeys(chart, json);
  json.EndObject();
}

}  // namespace

std::string ChartJson(const ChartRecord& chart, const ChartIdentity& identity) {
  std::string text;
  {
    JsonWriter json(text, JsonWriter::Layout::kIndented);
    ChartObject(json, chart, identity);
  }
  text += '\n';
  return text;
}

void AppendChartJsonLine(std::string& out, const ChartRecord& chart,
                         const ChartIdentity& identity) {
  {
    JsonWriter json(out, JsonWriter::Layout::kOneLine);
    ChartObject(json, chart, identity);
  }
  out += '\n';
}

}  // namespace horoscope
