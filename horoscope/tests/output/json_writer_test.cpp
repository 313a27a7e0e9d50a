// The streaming JSON writer against nlohmann/json: the same values give the same bytes, in
// both layouts, for strings of every kind, numbers at the edges of each notation, nesting, and
// the chart's whole object over charts of every kind.
#include "output/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "chart/almanac.h"
#include "chart/compute.h"
#include "chart/solar_terms.h"
#include "output/chart_forms.h"

namespace horoscope {
namespace {

using Json = nlohmann::ordered_json;

std::string Nlohmann(const Json& j, int indent) {
  return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string Written(const std::string& text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

std::string Written(double number) {
  std::string out;
  AppendJsonDouble(out, number);
  return out;
}

TEST(JsonWriterTest, StringsAreEscapedAsNlohmannEscapesThem) {
  // Every byte below 0x80 alone and among others, characters of two, three and four bytes,
  // DEL and the C1 controls (written as they are), and the empty string.
  std::vector<std::string> texts = {
      "",        "Ann",           "Zoë \"Q\" \\ Ж 龍 <b>", "\x7f", "\xc2\x80\xc2\x9f",
      "𝄞 and 🐉", "tab\there\r\n", "/slash/ stays"};
  for (int c = 0; c < 0x80; ++c) {
    texts.push_back(std::string(1, static_cast<char>(c)));
    texts.push_back("a" + std::string(1, static_cast<char>(c)) + "b");
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(Written(text), Nlohmann(Json(text), -1)) << Nlohmann(Json(text), -1);
  }
  // A sequence that is not UTF-8 becomes one U+FFFD where the program's UTF-8 decoder ends
  // it; the text around it stays. (The command line and the table refuse such names, so it
  // is never written; nlohmann would give a U+FFFD for each byte of a surrogate.)
  const struct {
    const char* bad;
    const char* written;
  } broken[] = {{"\xff", "\"\xEF\xBF\xBD\""},
                {"a\xc3", "\"a\xEF\xBF\xBD\""},
                {"\xc3(", "\"\xEF\xBF\xBD(\""},
                {"\xe2\x82", "\"\xEF\xBF\xBD\""},
                {"\xed\xa0\x80x", "\"\xEF\xBF\xBDx\""}};
  for (const auto& b : broken) {
    EXPECT_EQ(Written(b.bad), b.written);
    EXPECT_TRUE(Json::accept(Written(b.bad)));
  }
}

TEST(JsonWriterTest, NumbersAreWrittenAsNlohmannWritesThem) {
  const std::vector<double> edges = {0.0,
                                     -0.0,
                                     1.0,
                                     -1.0,
                                     0.5,
                                     29.65,
                                     91.1,
                                     -74.006,
                                     180.0,
                                     -180.0,
                                     1e-4,
                                     1.5e-4,
                                     9.99e-5,
                                     1e-5,
                                     -1e-5,
                                     1e14,
                                     1e15,
                                     9.5e14,
                                     1e16,
                                     1e17,
                                     1.5e17,
                                     123456789012345678.0,
                                     1e100,
                                     1e-100,
                                     5e-324,
                                     0.1,
                                     0.2,
                                     0.30000000000000004,
                                     1.0 / 3,
                                     2.0 / 3,
                                     1e21,
                                     1e22,
                                     std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::min(),
                                     std::numeric_limits<double>::denorm_min()};
  for (double x : edges) EXPECT_EQ(Written(x), Nlohmann(Json(x), -1)) << x;
  EXPECT_EQ(Written(std::nan("")), "null");
  EXPECT_EQ(Written(std::numeric_limits<double>::infinity()), "null");
  // Coordinates as the gazetteer and the command line give them: the same bytes.
  for (int tenThousandths = -1800000; tenThousandths <= 1800000; tenThousandths += 997) {
    const double x = tenThousandths / 10000.0;
    ASSERT_EQ(Written(x), Nlohmann(Json(x), -1)) << x;
  }
  // Any double: the same number read back (nlohmann's digits may be longer in rare cases).
  std::mt19937_64 random(36);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x)) continue;
    const std::string written = Written(x);
    ASSERT_EQ(Json::parse(written).get<double>(), x) << written;
    ASSERT_EQ(Json::parse(written).get<double>(), Json::parse(Nlohmann(Json(x), -1)).get<double>());
  }
}

// One document written both ways: empty and nested containers, every kind of value.
void Document(JsonWriter& w) {
  w.BeginObject();
  w.Member("name", "Ann");
  w.Key("empty_list");
  w.BeginArray();
  w.EndArray();
  w.Key("empty_object");
  w.BeginObject();
  w.EndObject();
  w.Key("list");
  w.BeginArray();
  w.Int(1);
  w.Int(-2);
  w.BeginObject();
  w.Member("deep", true);
  w.Key("deeper");
  w.BeginArray();
  w.BeginArray();
  w.EndArray();
  w.Null();
  w.EndArray();
  w.EndObject();
  w.String("last");
  w.EndArray();
  w.Member("yes", true);
  w.Member("no", false);
  w.Key("nothing");
  w.Null();
  w.Member("big", 9007199254740993LL);
  w.Member("pi", 3.14159);
  w.EndObject();
}

TEST(JsonWriterTest, BothLayoutsAreThoseOfNlohmann) {
  std::string oneLine, indented;
  {
    JsonWriter a(oneLine, JsonWriter::Layout::kOneLine);
    Document(a);
    JsonWriter b(indented, JsonWriter::Layout::kIndented);
    Document(b);
  }
  const Json j = Json::parse(oneLine);
  EXPECT_EQ(oneLine, Nlohmann(j, -1));
  EXPECT_EQ(indented, Nlohmann(j, 2));
  EXPECT_EQ(oneLine.find('\n'), std::string::npos);
  // A value alone, and an empty container alone.
  std::string alone = "before ";
  {
    JsonWriter c(alone, JsonWriter::Layout::kIndented);
    c.BeginArray();
    c.EndArray();
  }
  EXPECT_EQ(alone, "before []");
  // A long string makes the writer lengthen its text more than a block at once.
  const std::string longText(100000, '"');
  std::string big;
  {
    JsonWriter d(big, JsonWriter::Layout::kOneLine);
    d.BeginArray();
    d.String(longText);
    d.String(longText);
    d.EndArray();
  }
  EXPECT_EQ(big, Nlohmann(Json::array({longText, longText}), -1));
}

// Charts of every kind: both almanacs' rule, by the solar terms, at a place, a name in UTF-8
// with quotes, the first and last days served.
TEST(JsonWriterTest, TheChartsObjectIsWhatNlohmannWritesForItsValues) {
  struct Case {
    int day, month, year, time;
    bool solar;
    const char* name;
  };
  const Case cases[] = {{20, 7, 70, 815, false, "Ann"},  {20, 7, 70, 815, true, "Mei \"M\""},
                        {1, 1, 2, 0, false, "Cy"},       {31, 12, 199, 2359, true, "李小龍"},
                        {4, 2, 84, 2330, true, "Jun\\"}, {14, 2, 188, 30, false, "Zoë"}};
  Place lhasa;
  lhasa.name = "Lhasa";
  lhasa.country = "China";
  lhasa.latitude = 29.65;
  lhasa.hasLatitude = true;
  lhasa.longitude = 91.1;
  lhasa.zone = "Asia/Shanghai";
  BirthTime birth;
  birth.place = lhasa;
  birth.utcOffset = 28800;
  birth.trueSolar = {1970, 7, 20, 6, 11, 23};
  for (const Case& c : cases) {
    for (const BirthTime* at :
         {static_cast<const BirthTime*>(nullptr), static_cast<const BirthTime*>(&birth)}) {
      ChartRecord chart;
      std::snprintf(chart.QUERENT_NAME_UTF8, sizeof chart.QUERENT_NAME_UTF8, "%s", c.name);
      chart.QUERENT_SEX = c.time % 2 ? 'm' : 'f';
      chart.DOB_DAY = static_cast<int16_t>(c.day);
      chart.DOB_MONTH = static_cast<int16_t>(c.month);
      chart.DOB_YEAR = static_cast<int16_t>(c.year);
      chart.DOB_MIN = static_cast<int16_t>(c.time);
      chart.DOB_HOUR = static_cast<int16_t>(c.time / 100);
      if (c.solar) {
        COMPUTE_SOLAR(chart, AlmanacUtcOffset(1900 + c.year), LateRat::kSameDay, SOLAR_TERMS);
      } else {
        COMPUTE(chart, MONTHS(AlmanacChoice::kCalendar));
      }
      ChartIdentity identity;
      identity.name = c.name;
      identity.born = "given";
      identity.chartTime = "1970-07-20T06:11";
      identity.birth = at;
      const std::string indented = ChartJson(chart, identity);
      std::string lines;
      AppendChartJsonLine(lines, chart, identity);
      AppendChartJsonLine(lines, chart, identity);
      SCOPED_TRACE(indented);
      const Json j = Json::parse(indented);
      EXPECT_EQ(indented, Nlohmann(j, 2) + "\n");
      EXPECT_EQ(lines, Nlohmann(j, -1) + "\n" + Nlohmann(j, -1) + "\n");
      EXPECT_EQ(j["name"], c.name);
      EXPECT_EQ(j.contains("place"), at != nullptr);
      if (at) {
        EXPECT_EQ(j["place"]["latitude"], 29.65);
        EXPECT_EQ(j["place"]["longitude"], 91.1);
        EXPECT_EQ(j["true_solar_time"], "06:11:23");
      }
      EXPECT_EQ(j["solar_terms"], c.solar);
      if (c.solar) {
        // The luck pillars carry their names and characters as the main pillars do: those of
        // the same stem and branch numbers.
        ASSERT_EQ(j["luck"]["pillars"].size(), 8u);
        for (const Json& decade : j["luck"]["pillars"]) {
          const int stem = decade["stem"], branch = decade["branch"];
          EXPECT_EQ(decade["stem_name"], STEM_PINYIN[stem]);
          EXPECT_EQ(decade["stem_character"], STEM_HANZI[stem]);
          EXPECT_EQ(decade["branch_name"], BRANCH_PINYIN[branch % 12]);
          EXPECT_EQ(decade["branch_character"], BRANCH_HANZI[branch % 12]);
        }
      }
    }
  }
}

}  // namespace
}  // namespace horoscope
