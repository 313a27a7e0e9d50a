// The section of the solar terms on the chart's page: the same figures SOLARPR writes for the
// screen, as tables whose cells hold the Chinese characters beside the names, so that no
// column depends on the width of a character in a font.
#include <cstdio>
#include <string>

#include "chart/cycle_names.h"
#include "chart/solar_terms.h"
#include "output/chart_html_parts.h"

namespace horoscope {

namespace {

// Turns the solar term details of a chart into one fragment: an opening sentence, a table of the
// pillars, a table of hidden stems, a paragraph on the month's term and the start of luck, and a
// row of decades. The figures are read from the record as already worked out; the code here mainly
// looks up names and splits numbers into parts. Both pillar tables share one heading row, so their
// loops must keep the order hour, day, month, year.
constexpr const char* kPillarHeadings[4] = {"Hour", "Day", "Month", "Year"};

// A stem and branch as a cell's content: the two characters large, the names below.
std::string PillarCell(int cyclic) {
  // The remainder by 12 is the branch as the name tables index it, 0 to 11: 13 gives 1, and 60
  // gives 0.
  return std::string("<span class=\"hanzi\">") + STEM_HANZI[StemOfCycle(cyclic)] +
         BRANCH_HANZI[cyclic % 12] + "</span><span>" + STEM_PINYIN[StemOfCycle(cyclic)] + " " +
         BRANCH_PINYIN[cyclic % 12] + "</span>";
}

// Zero takes the plural: "0 years", "1 year", "2 years".
std::string Plural(int n, const char* unit) {
  return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

// The empty first cell stands over the column of row headings.
std::string HeadingRow() {
  std::string row = "<thead><tr><th></th>";
  for (const char* h : kPillarHeadings) row += std::string("<th>") + h + "</th>";
  return row + "</tr></thead>\n";
}

}  // namespace

// ChartHtml calls this only when chart.SOLAR_TERMS is set.
std::string SolarTermsHtml(const ChartRecord& chart) {
  const ChartDetails& d = chart.DETAILS;
  const int day = chart.M[kDayPillar];
  // The name is typed text and is escaped. Stems count from 1 and pair up by element, so (day - 1)
  // / 2 gives the element's index: 1 and 2 give 0, 7 gives 3, 10 gives 4.
  std::string html = "<p>" + HtmlEscape(chart.QUERENT_NAME_UTF8) +
                     "'s four pillars by the solar terms, day master " + STEM_PINYIN[day] + " " +
                     STEM_HANZI[day] + " (" + ELEMENT_NAME[(day - 1) / 2] + ").</p>\n";

  html += "<table class=\"pillars solar\">\n" + HeadingRow() + "<tbody>\n<tr><th>Pillar</th>";
  for (int p = 0; p < 4; ++p) html += "<td>" + PillarCell(d.CYCLIC[p]) + "</td>";
  html += "</tr>\n<tr><th>Ten god</th>";
  for (int p = 0; p < 4; ++p) html += std::string("<td>") + TEN_GOD_NAME[d.STEM_GOD[p]] + "</td>";
  html += "</tr>\n<tr><th>Na yin</th>";
  for (int p = 0; p < 4; ++p) html += std::string("<td>") + NA_YIN_NAME[d.NA_YIN[p]] + "</td>";
  html += "</tr>\n</tbody>\n</table>\n";

  html +=
      "<table class=\"pillars hidden\">\n<caption>The stems hidden in the branches, with their "
      "ten gods</caption>\n" +
      HeadingRow() + "<tbody>\n<tr><th>Branch</th>";
  for (int p = 0; p < 4; ++p) {
    html += std::string("<td><span class=\"hanzi\">") + BRANCH_HANZI[chart.N[p]] + "</span><span>" +
            BRANCH_PINYIN[chart.N[p]] + "</span></td>";
  }
  html += "</tr>\n<tr><th>Hidden stems</th>";
  for (int p = 0; p < 4; ++p) {
    html += "<td>";
    // A branch has up to three hidden stems and a 0 ends a shorter list; testing `h` first keeps
    // the read inside the array. HIDDEN_GOD is read at the same index as its stem.
    for (int h = 0; h < 3 && d.HIDDEN[p][h] != 0; ++h) {
      const int stem = d.HIDDEN[p][h];
      html += std::string("<div class=\"hidden-stem\">") + STEM_PINYIN[stem] + " " +
              STEM_HANZI[stem] + "<span class=\"god\">" + TEN_GOD_NAME[d.HIDDEN_GOD[p][h]] +
              "</span></div>";
    }
    html += "</td>";
  }
  html += "</tr>\n</tbody>\n</table>\n";

  // The moment is one count of minutes: dividing by 1440, the minutes of a day, gives the day
  // number, and the remainder the time of day. A remainder of 495 prints as "0815".
  const CivilDate term = DateOfDay(d.MONTH_TERM_MINUTES / 1440);
  const int minute = d.MONTH_TERM_MINUTES % 1440;
  char time[8];
  std::snprintf(time, sizeof time, "%02d%02d", minute / 60, minute % 60);
  // START_YEARS, START_MONTHS and START_DAYS are the age at which luck starts; START_DAY,
  // START_MONTH and START_YEAR are the date, printed in brackets.
  html += std::string("<p>The month began with the ") + SOLAR_TERM_NAME[d.MONTH_TERM_ENTRY] +
          " on " + std::to_string(term.day) + "/" + std::to_string(term.month) + "/" +
          std::to_string(term.year) + " at " + time + " Hours. Luck runs " +
          (d.LUCK_FORWARD ? "forward" : "backward") + " from the age of " +
          Plural(d.START_YEARS, "year") + " " + Plural(d.START_MONTHS, "month") + " " +
          Plural(d.START_DAYS, "day") + " (" + std::to_string(d.START_DAY) + "/" +
          std::to_string(d.START_MONTH) + "/" + std::to_string(d.START_YEAR) + ").</p>\n";

  html += "<table class=\"decades\">\n<caption>The pillars of luck, a decade each</caption>\n<tr>";
  for (const LuckPillar& luck : d.LUCK) {
    // Both years are included, hence + 9: a decade from 1978 reads 1978 to 1987.
    html += "<td><span class=\"years\">" + std::to_string(luck.YEAR) + "&ndash;" +
            std::to_string(luck.YEAR + 9) + "</span><span class=\"age\">age " +
            std::to_string(luck.AGE) + "</span>" + PillarCell(luck.CYCLIC) + "</td>";
  }
  html += "</tr>\n</table>\n";
  return html;
}

}  // namespace horoscope
