// The compatibility chart on the chart's page: the box-drawn text of the data file read back
// into its rows and cells, so that the page shows a table that reflows on a narrow screen
// instead of lines of text that only a monospace font keeps in columns.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/chart_html_parts.h"

namespace horoscope {

namespace {

constexpr std::string_view kSide = "\u2551";     // ║, a side of the frame
constexpr std::string_view kBetween = "\u2502";  // │, between two cells

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A line of the frame alone: rules across the chart, its corners and joints.
bool IsRule(std::string_view line) {
  for (std::string_view frame : {"\u2554", "\u2560", "\u255f", "\u255a", "\u2550", "\u2500"}) {
    if (line.starts_with(frame)) return true;
  }
  return false;
}

struct Chart {
  std::string caption;
  std::vector<std::vector<std::string>> rows;  // the header first
  std::vector<std::string> notes;              // the lines below the rows
};

// The chart `text` holds, or nothing when it is not laid out as one.
std::optional<Chart> Read(std::string_view text) {
  Chart chart;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || IsRule(line)) continue;
    if (!line.starts_with(kSide) || !line.ends_with(kSide) || line.size() < 2 * kSide.size()) {
      return std::nullopt;
    }
    std::string_view inner = line.substr(kSide.size(), line.size() - 2 * kSide.size());
    if (inner.find(kBetween) == std::string_view::npos) {
      const std::string words(Trimmed(inner));
      if (chart.rows.empty()) {
        chart.caption += (chart.caption.empty() ? "" : " ") + words;
      } else {
        chart.notes.push_back(words);
      }
      continue;
    }
    if (!chart.notes.empty()) return std::nullopt;  // rows again after a note
    std::vector<std::string> cells;
    for (size_t at; (at = inner.find(kBetween)) != std::string_view::npos;) {
      cells.emplace_back(Trimmed(inner.substr(0, at)));
      inner.remove_prefix(at + kBetween.size());
    }
    cells.emplace_back(Trimmed(inner));
    if (!chart.rows.empty() && cells.size() != chart.rows.front().size()) return std::nullopt;
    chart.rows.push_back(std::move(cells));
  }
  if (chart.rows.size() < 2) return std::nullopt;
  return chart;
}

// The class of a column by its place: the sign, its mark, and the words.
const char* ColumnClass(size_t column, size_t columns) {
  if (column == 0) return "sign";
  return column + 1 == columns ? "words" : "match";
}

}  // namespace

std::string CompatibilityHtml(std::string_view chartText) {
  const std::optional<Chart> read = Read(chartText);
  if (!read) {
    while (!chartText.empty() && chartText.front() == '\n') chartText.remove_prefix(1);
    while (!chartText.empty() && (chartText.back() == '\n' || chartText.back() == ' ')) {
      chartText.remove_suffix(1);
    }
    if (chartText.empty()) return "";
    return "<pre class=\"text\">" + HtmlEscape(chartText) + "</pre>\n";
  }
  const Chart& chart = *read;
  const size_t columns = chart.rows.front().size();
  std::string html = "<table class=\"compatibility\">\n";
  if (!chart.caption.empty()) html += "<caption>" + HtmlEscape(chart.caption) + "</caption>\n";
  html += "<thead><tr>";
  for (size_t c = 0; c < columns; ++c) {
    html += std::string("<th class=\"") + ColumnClass(c, columns) + "\">" +
            HtmlEscape(chart.rows.front()[c]) + "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  for (size_t r = 1; r < chart.rows.size(); ++r) {
    html += "<tr>";
    for (size_t c = 0; c < columns; ++c) {
      html += std::string("<td class=\"") + ColumnClass(c, columns) + "\">" +
              HtmlEscape(chart.rows[r][c]) + "</td>";
    }
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
  for (const std::string& note : chart.notes) html += "<p>" + HtmlEscape(note) + "</p>\n";
  return html;
}

}  // namespace horoscope
