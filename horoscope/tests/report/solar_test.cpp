// The section of the pillars by the solar terms, in code page 437 and in UTF-8.
#include "report/solar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "chart/solar_terms.h"
#include "testing/charts.h"

namespace {

using horoscope::MemoryStream;

horoscope::ChartRecord SolarChart(const std::string& name, char sex, int day, int month, int year,
                                  int time) {
  horoscope::ChartRecord chart;
  testing_charts::SetName(chart, name);
  chart.QUERENT_SEX = sex;
  chart.DOB_DAY = static_cast<int16_t>(day);
  chart.DOB_MONTH = static_cast<int16_t>(month);
  chart.DOB_YEAR = static_cast<int16_t>(year - 1900);
  chart.DOB_MIN = static_cast<int16_t>(time);
  chart.DOB_HOUR = static_cast<int16_t>(time / 100);
  horoscope::COMPUTE_SOLAR(chart, horoscope::AlmanacUtcOffset(year), horoscope::LateRat::kSameDay,
                           horoscope::SOLAR_TERMS);
  return chart;
}

// The page file of Ann by the solar terms is the section after four line feeds.
std::string AnnSection() {
  std::ifstream in(TEST_SOURCE_DIR "/../output/golden/ann-page5.txt", std::ios::binary);
  const std::string page(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(page.substr(0, 4), "\n\n\n\n");
  return page.substr(4);
}

// Columns a line takes on the screen: a Chinese character (three bytes in UTF-8) two.
int Columns(const std::string& line) {
  int columns = 0;
  for (size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c >= 0xE0) {
      columns += 2;
      i += 3;
    } else {
      columns += 1;
      i += 1;
    }
  }
  return columns;
}

// Ann, 20 July 1970 08:15, a woman of a Geng (yang) year: her luck runs backward from the
// Lesser Heat of 7 July 21:10 (double hour 11) to 08:15 (double hour 4), 12 days and 5 double
// hours, 4 years 1 month and 20 days.
TEST(SolarSection, AnnInCodePage437) {
  MemoryStream out;
  horoscope::SOLARPR(out, SolarChart("Ann", 'f', 20, 7, 1970, 815));
  EXPECT_EQ(out.Text(), AnnSection());
  EXPECT_NE(out.Text().find("\nLuck runs backward from the age of 4 years 1 month 20 days "
                            "(9/9/1974):\n"),
            std::string::npos);
}

TEST(SolarSection, AnnInUtf8HasTheChineseCharacters) {
  MemoryStream out(horoscope::Encoding::kUtf8);
  horoscope::SOLARPR(out, SolarChart("Ann", 'f', 20, 7, 1970, 815));
  EXPECT_EQ(out.Text(),
            "\nAnn's four pillars by the solar terms, day master Xin (Metal):\n"
            "\n"
            "        Pillar           Ten god            Na yin\n"
            "Hour    Ren Chen  壬辰   Hurting Officer    Long River Water (Water)\n"
            "Day     Xin Chou  辛丑   Day Master         Earth on the Wall (Earth)\n"
            "Month   Gui Wei   癸未   Eating God         Willow Wood (Wood)\n"
            "Year    Geng Xu   庚戌   Rob Wealth         Hairpin Metal (Metal)\n"
            "\n"
            "The stems hidden in the branches, with their ten gods:\n"
            "Hour   Chen  Wu Direct Resource, Yi Indirect Wealth, Gui Eating God\n"
            "Day    Chou  Ji Indirect Resource, Gui Eating God, Xin Friend\n"
            "Month  Wei   Ji Indirect Resource, Ding Seven Killings, Yi Indirect Wealth\n"
            "Year   Xu    Wu Direct Resource, Xin Friend, Ding Seven Killings\n"
            "\n"
            "The month began with the Lesser Heat on 7/7/1970 at 2110 Hours.\n"
            "Luck runs backward from the age of 4 years 1 month 20 days (9/9/1974):\n"
            "From          1974    1984    1994    2004    2014    2024    2034    2044\n"
            "Age              4      14      24      34      44      54      64      74\n"
            "Stem        Ren 壬  Xin 辛 Geng 庚   Ji 己   Wu 戊 Ding 丁 Bing 丙   Yi 乙\n"
            "Branch       Wu 午   Si 巳 Chen 辰  Mao 卯  Yin 寅 Chou 丑   Zi 子  Hai 亥\n");
}

// Every chart's section, with a long name, keeps within 76 columns and 22 lines, so it fits the
// screen with its key prompt, in both forms.
TEST(SolarSection, EveryChartFitsTheScreen) {
  for (int year = 1902; year <= 2099; year += 3) {
    for (int month = 1; month <= 12; ++month) {
      for (int day : {1, 6, 19}) {
        for (int time : {0, 1130, 2330}) {
          for (char sex : {'m', 'f'}) {
            const horoscope::ChartRecord chart =
                SolarChart("Bartholomew Alexander Fitzwilliam-Smythe", sex, day, month, year, time);
            for (bool utf8 : {false, true}) {
              MemoryStream out(utf8 ? horoscope::Encoding::kUtf8 : horoscope::Encoding::kCp437);
              horoscope::SOLARPR(out, chart);
              int lines = 0;
              for (size_t start = 0, end; start < out.Text().size(); start = end + 1, ++lines) {
                end = out.Text().find('\n', start);
                const std::string line = out.Text().substr(start, end - start);
                ASSERT_LE(Columns(line), 76) << year << "/" << month << "/" << day << " " << line;
              }
              ASSERT_LE(lines, 22) << year << "/" << month << "/" << day;
            }
          }
        }
      }
    }
  }
}

}  // namespace
