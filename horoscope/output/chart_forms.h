// The chart as one piece of output for other programs and for the browser, made from the same
// chart record and the same report sections as the screens: the whole report of the quick flow
// as text, the chart's figures as one JSON object, and one self-contained HTML page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "chart/chart_record.h"
#include "place/birth_time.h"
#include "platform/stream.h"

namespace horoscope {

// Text as the screen shows it, kept in memory: UTF-8, every CP437 byte as its character and a
// typed name as typed, the controls as their PC pictures (line feed and tab excepted), as
// TerminalScreen sends it.
class ScreenText : public OutputStream {
 public:
  void Write(std::string_view text) override;
  void WriteUtf8(std::string_view text) override;
  Encoding TextEncoding() const override { return Encoding::kUtf8; }
  const std::string& Text() const { return text_; }
  void Reset() { text_.clear(); }

 private:
  std::string text_;
};

// What the record does not hold: the details as they were given.
struct ChartIdentity {
  std::string name;       // the querent's name as typed (UTF-8)
  std::string born;       // the date and time of birth as given ("1970-07-20T08:15")
  std::string chartTime;  // the local date and time the chart is cast for, YYYY-MM-DDTHH:MM
  bool legacyAlmanac = false;
  const BirthTime* birth = nullptr;  // the birth at its place, when a place is given
};

// The screens of the quick flow after the querent's details, in order and without the key
// waits: the day-number line; the birth data and pillars; the Wheel of Fortune; the sign text
// and the animal sentences; the compatibility chart. UTF-8, every character as the screen
// shows it; the screens are kept apart by a form feed, as a transcript of the flow has them.
// What the sections would say on the screen (a missing data file) goes to `messages`. With a
// place of birth (`birth` not null) the birth data hold its paragraph, as on the screen.
std::string ChartText(const ChartRecord& chart, const BirthTime* birth, OutputStream& messages);

// One JSON object (UTF-8, ending with a line feed) of the chart's figures, indented by two
// blanks a level; its keys are listed key by key in horoscope(1).
std::string ChartJson(const ChartRecord& chart, const ChartIdentity& identity);
// The same object on one line and a line feed, appended to `out`: a record of JSON Lines.
void AppendChartJsonLine(std::string& out, const ChartRecord& chart, const ChartIdentity& identity);

// The CSV form of a table of births: the header (ending with a line feed), the columns of the
// solar terms' figures with `solarTerms`: line, name, sex, born, chart_time, for each pillar
// hour, day, month and year its _stem, _branch (1 to 12), _stem_name and _branch_name (pinyin),
// the strengths wood, fire, earth, metal and water, year_animal, month_animal, day_animal; by
// the solar terms also hour_ten_god to year_ten_god, luck_direction, luck_start_years,
// luck_start_months and luck_start_days; and error, empty for a chart.
std::string ChartCsvHeader(bool solarTerms);
// The row of one chart, for the row of the table on `line`, appended to `out`.
void AppendChartCsvRow(std::string& out, size_t line, const ChartRecord& chart,
                       const ChartIdentity& identity);
// The row of a table's row that could not be charted: its line, empty figures and why.
void AppendCsvFaultRow(std::string& out, size_t line, std::string_view reason, bool solarTerms);

// One HTML page that needs nothing beside it: the style inline, the Wheel of Fortune in SVG,
// the four pillars as a table with the Chinese characters, and the report's sections.
std::string ChartHtml(const ChartRecord& chart, const ChartIdentity& identity,
                      OutputStream& messages);

// The name of stage 0 to 4 of the Wheel of Fortune; stage 2 is maturity when the wheel is
// offset, matriculation otherwise.
const char* StageName(const ChartRecord& chart, int stage);

}  // namespace horoscope
