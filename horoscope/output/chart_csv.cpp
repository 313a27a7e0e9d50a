// The main figures of charts as CSV, one row a chart (RFC 4180: a field with a comma, a quote,
// a line break or blanks at its ends is quoted whole, its quotes doubled): the table of births
// charted in one run.
#include <charconv>
#include <string>
#include <string_view>

#include "chart/cycle_names.h"
#include "chart/solar_terms.h"
#include "output/chart_forms.h"

namespace horoscope {

namespace {

constexpr const char* kPillarKeys[4] = {"hour", "day", "month", "year"};

void Field(std::string& out, std::string_view text) {
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                         text.back() == ' ' || text.back() == '\t'));
  if (!quoted) {
    out.append(text);
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void Number(std::string& out, long long n) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// The columns of the solar terms' figures, and how many there are.
constexpr int kSolarColumns = 8;

}  // namespace

std::string ChartCsvHeader(bool solarTerms) {
  std::string header = "line,name,sex,born,chart_time";
  for (const char* p : kPillarKeys) {
    for (const char* part : {"_stem", "_branch", "_stem_name", "_branch_name"}) {
      header += ',';
      header += p;
      header += part;
    }
  }
  for (const char* element : ELEMENT_NAME) {  // "wood" for Wood
    header += ',';
    header += static_cast<char>(element[0] - 'A' + 'a');
    header += element + 1;
  }
  header += ",year_animal,month_animal,day_animal";
  if (solarTerms) {
    for (const char* p : kPillarKeys) header += std::string(",") + p + "_ten_god";
    header += ",luck_direction,luck_start_years,luck_start_months,luck_start_days";
  }
  header += ",error\n";
  return header;
}

void AppendChartCsvRow(std::string& out, size_t line, const ChartRecord& chart,
                       const ChartIdentity& identity) {
  Number(out, static_cast<long long>(line));
  out += ',';
  Field(out, identity.name);
  out += ',';
  out += chart.QUERENT_SEX;
  out += ',';
  Field(out, identity.born);
  out += ',';
  Field(out, identity.chartTime);
  for (int p = 0; p < 4; ++p) {
    out += ',';
    Number(out, chart.M[p]);
    out += ',';
    Number(out, BranchNumber(chart.N[p]));
    out += ',';
    out += STEM_PINYIN[chart.M[p]];
    out += ',';
    out += BRANCH_PINYIN[chart.N[p]];
  }
  for (int e = 0; e < 5; ++e) {
    out += ',';
    Number(out, chart.RATING[e]);
  }
  for (int animal : {chart.YEAR_ANIMAL, chart.MONTH_ANIMAL, chart.DAY_ANIMAL}) {
    out += ',';
    out += ANIMAL_NAME[animal];
  }
  if (chart.SOLAR_TERMS) {
    const ChartDetails& d = chart.DETAILS;
    for (int p = 0; p < 4; ++p) {
      out += ',';
      out += TEN_GOD_NAME[d.STEM_GOD[p]];
    }
    out += d.LUCK_FORWARD ? ",forward," : ",backward,";
    Number(out, d.START_YEARS);
    out += ',';
    Number(out, d.START_MONTHS);
    out += ',';
    Number(out, d.START_DAYS);
  }
  out += ",\n";  // no error
}

void AppendCsvFaultRow(std::string& out, size_t line, std::string_view reason, bool solarTerms) {
  Number(out, static_cast<long long>(line));
  // Every figure of the row empty: name, sex, born, chart_time, 16 of the pillars, 5
  // strengths, 3 animals, and those of the solar terms.
  out.append(static_cast<size_t>(4 + 16 + 5 + 3 + (solarTerms ? kSolarColumns : 0)) + 1, ',');
  Field(out, reason);
  out += '\n';
}

}  // namespace horoscope
