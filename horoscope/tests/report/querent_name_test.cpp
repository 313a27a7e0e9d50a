// The sections that hold the querent's name, written to a stream that delivers UTF-8: the name
// as typed, the paragraphs wrapped by the columns it takes on a terminal.
#include "report/querent_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "report/date.h"
#include "report/interp.h"
#include "report/pillar.h"
#include "report/sign.h"
#include "testing/charts.h"

namespace {

using horoscope::ChartRecord;
using horoscope::Encoding;
using horoscope::MemoryStream;

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Every section that holds the name, for every way the animal sentences go.
std::string Sections(horoscope::OutputStream& out, const ChartRecord& chart) {
  MemoryStream screen;
  horoscope::DATEPR(out, chart);
  horoscope::PILLARPR(out, chart);
  horoscope::ELEMENTPR(out, chart);
  for (char animalCase : {'0', 'a', 'd', 'm'}) {
    ChartRecord c = chart;
    c.ANIMAL_CASE = static_cast<int16_t>(animalCase);
    horoscope::ANIMAL_CASES(out, c, screen);
  }
  return screen.Text();
}

ChartRecord Named(ChartRecord chart, const char* cp437, const char* typed) {
  std::snprintf(chart.QUERENT_NAME, sizeof chart.QUERENT_NAME, "%s", cp437);
  std::snprintf(chart.QUERENT_NAME_UTF8, sizeof chart.QUERENT_NAME_UTF8, "%s", typed);
  return chart;
}

TEST(QuerentName, SectionsInUtf8LayTheNameOutByItsWidth) {
  const struct {
    const char* typed;
    const char* cp437;
    const char* standIn;  // ASCII, as many columns as the name on a terminal
  } names[] = {{"王小明", "???", "Wqwqwq"},
               {"Ölçek", "\x99l\207ek", "Oqwqw"},
               {"Αλέξανδρος", "????\xE0?\xEB???", "Aqwqwqwqwq"},
               {"王小明王小明王小明王小明", "????????????", "WqwqwqWqwqwqWqwqwqWqwqwq"}};
  const std::vector<ChartRecord> charts = {testing_charts::Ann(),
                                           testing_charts::March1962("x", 'm'),
                                           testing_charts::March1962("x", 'f')};
  for (const ChartRecord& chart : charts) {
    for (const auto& n : names) {
      MemoryStream utf8(Encoding::kUtf8);
      EXPECT_EQ(Sections(utf8, Named(chart, n.cp437, n.typed)), "");
      MemoryStream standIn;
      Sections(standIn, Named(chart, n.standIn, "not used"));
      EXPECT_EQ(utf8.Text(), Replace(common::Cp437ToUtf8(standIn.Text()), n.standIn, n.typed))
          << n.typed;
      // In code page 437 the sections hold the CP437 form, as they always did.
      MemoryStream cp437;
      Sections(cp437, Named(chart, n.cp437, n.typed));
      EXPECT_EQ(cp437.Text().find("not used"), std::string::npos);
      EXPECT_NE(cp437.Text().find(n.cp437), std::string::npos) << n.typed;
      EXPECT_EQ(horoscope::NameFor(cp437, Named(chart, n.cp437, n.typed)), std::string(n.cp437));
      EXPECT_EQ(horoscope::TypedName(Named(chart, n.cp437, n.typed)), n.typed);
    }
  }
}

// Text built with a typed name goes to a UTF-8 stream as UTF-8, the words around the name
// included: the tables those words come from must be ASCII, the same in both encodings.
TEST(QuerentName, TheWordsAroundTheNameAreAscii) {
  auto ascii = [](const char* text) {
    for (const char* p = text; *p != 0; ++p) {
      if (static_cast<unsigned char>(*p) >= 0x80) return false;
    }
    return true;
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(ascii(horoscope::ELEMENT_NAME[i]));
    EXPECT_TRUE(ascii(horoscope::SPHERE_NAME[i]));
    EXPECT_TRUE(ascii(horoscope::ELEMENT_PROPERTY[i]));
    EXPECT_TRUE(ascii(horoscope::ELEMENT_CAREER[i]));
  }
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(ascii(horoscope::STRENGTH_NAME[i]));
  for (int i = 0; i < 12; ++i) {
    EXPECT_TRUE(ascii(horoscope::ROMAN[i]));
    EXPECT_TRUE(ascii(horoscope::ANIMAL_NAME[i]));
    EXPECT_TRUE(ascii(horoscope::MODIFY[i]));
  }
}

}  // namespace
