// The parts of the chart's HTML page (output/chart_html.cpp): its style sheet, the section of
// the solar terms as tables and the compatibility chart as a table. Used by that page alone.
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_record.h"

namespace horoscope {

// `text` with & < > " ' as HTML entities.
std::string HtmlEscape(std::string_view text);

// The page's style: a column that fits a phone (the tables reflow below 34em, nothing wider
// than the screen), a dark scheme at the reader's setting, and for print two A4 sheets with
// no table or drawing cut and the headings kept with what follows.
extern const char kChartPageStyle[];

// The chart by the solar terms (chart.SOLAR_TERMS): the pillars by name with their
// characters, ten gods and na yin; the stems hidden in the branches with their ten gods; the
// jie term the month began with; the luck's direction and start and its eight decades as one
// row of cells.
std::string SolarTermsHtml(const ChartRecord& chart);

// The compatibility chart as the screen shows it (UTF-8 box drawing, as COMPAT writes it) made
// a table: its title the caption, the header row and a row for each sign, the line below them
// a note. A text that is not such a chart (a data file of another layout) is kept as it is, in
// a block that wraps its lines. Empty for an empty text.
std::string CompatibilityHtml(std::string_view chartText);

}  // namespace horoscope
