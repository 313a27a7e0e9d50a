// The chart as one HTML page: no script, nothing fetched (its content security policy forbids
// every load), the style in the page (output/chart_html_style.cpp) and the Wheel of Fortune
// drawn in SVG. The report's sections are the same texts the screens and the printed
// horoscope show; the section of the solar terms and the compatibility chart are tables.
#include <array>
#include <string>
#include <string_view>

#include "chart/cycle_names.h"
#include "chart/solar_terms.h"
#include "output/chart_forms.h"
#include "output/chart_html_parts.h"
#include "report/compat.h"
#include "report/date.h"
#include "report/interp.h"
#include "report/sign.h"
#include "report/stem.h"

namespace horoscope {

namespace {

// Builds the whole page as one string from top to bottom. The report writers fill one shared
// ScreenText a section at a time; its text is turned into a fragment and the buffer emptied before
// the next writer runs, while the tables and the drawing read the chart record directly. Fragments
// are pasted in as finished markup, so free text has to pass through HtmlEscape where the fragment
// is made, and just once. The headings and the record's arrays share one pillar order, hour, day,
// month, year.
constexpr const char* kPillarHeadings[4] = {"Hour", "Day", "Month", "Year"};

}  // namespace

// Works in one pass, so the ampersands it writes are not escaped again, but a second call would do
// so: "A<B" gives "A&lt;B", and that escaped again gives "A&amp;lt;B". Bytes of multibyte UTF-8
// characters match no case and are copied unchanged. Both quotes are replaced, so the result also
// fits inside a quoted attribute.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// A section's text as the screen shows it.
const std::string& Shown(const ScreenText& section) { return section.Text(); }

// Wrapped report text as paragraphs: blank lines part them, the lines of one are joined.
std::string Paragraphs(std::string_view text) {
  // `paragraph` gathers the trimmed lines until a blank line or the end of the text closes it.
  // "a\nb\n\nc" becomes one paragraph "a b" and a second "c".
  std::string out, paragraph;
  // An empty paragraph writes nothing, so leading, trailing and repeated blank lines leave no
  // empty <p>.
  const auto close = [&] {
    if (!paragraph.empty()) out += "<p>" + HtmlEscape(paragraph) + "</p>\n";
    paragraph.clear();
  };
  size_t start = 0;
  // With `<=` a start equal to the size still gives one empty last line, which substr allows; the
  // step past `end` then stops the loop. An empty text thus returns an empty string.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // Tested after trimming, so a line of blanks and tabs parts paragraphs too.
    if (line.empty()) {
      close();
    } else {
      if (!paragraph.empty()) paragraph += ' ';
      paragraph += line;
    }
    start = end + 1;
  }
  // The last paragraph usually has no blank line after it and would be lost without this call.
  close();
  return out;
}

// Escapes the heading alone: `id` and `body` go in as they are, so the body must already be valid
// markup with its text escaped.
std::string Section(const char* id, const std::string& heading, const std::string& body) {
  return "<section id=\"" + std::string(id) + "\">\n<h2>" + HtmlEscape(heading) + "</h2>\n" + body +
         "</section>\n";
}

// Makes two tables, the pillars by column and the strengths of the five elements. Stem numbers in
// M run from 1 to 10 and branch numbers in N from 0 to 11, and both index the name tables without
// a range check.
std::string PillarsTable(const ChartRecord& chart) {
  std::string t = "<table class=\"pillars\">\n<thead><tr><th></th>";
  for (const char* h : kPillarHeadings) t += std::string("<th>") + h + "</th>";
  t += "</tr></thead>\n<tbody>\n<tr><th>Stem</th>";
  for (int p = 0; p < 4; ++p) {
    const int s = chart.M[p];
    t += "<td><span class=\"hanzi\">" + std::string(STEM_HANZI[s]) + "</span><span>" +
         std::string(STEM_PINYIN[s]) + " " + std::to_string(s) + "</span></td>";
  }
  t += "</tr>\n<tr><th>Branch</th>";
  for (int p = 0; p < 4; ++p) {
    t += "<td><span class=\"hanzi\">" + std::string(BRANCH_HANZI[chart.N[p]]) + "</span><span>" +
         std::string(BRANCH_PINYIN[chart.N[p]]) + " " + ROMAN[chart.N[p]] + "</span></td>";
  }
  // The values follow the column headings: the double hour, the day K, the month J, then the year
  // as element and animal.
  t += "</tr>\n<tr><th>Chinese date</th><td>" + std::to_string(chart.DOUBLE_HOUR) + "</td><td>" +
       std::to_string(chart.K) + "</td><td>" + std::to_string(chart.J) + "</td><td>" +
       ELEMENT_NAME[chart.YEAR_ELEMENT] + "-" + ANIMAL_NAME[chart.YEAR_ANIMAL] + "</td></tr>\n";
  // Holds references to the chart's own arrays, so nothing is copied; the rows are used up before
  // the function returns.
  const struct {
    const char* heading;
    const std::array<ELEMENT, 4>& elements;
  } rows[] = {
      {"Stem element", chart.O}, {"Branch element", chart.P}, {"Stem-branch element", chart.Q}};
  for (const auto& row : rows) {
    t += std::string("<tr><th>") + row.heading + "</th>";
    for (int p = 0; p < 4; ++p) {
      const ELEMENT e = row.elements[p];
      t += "<td>" + std::string(ELEMENT_NAME[e]) + " " + std::string(ELEMENT_HANZI[e]) + "</td>";
    }
    t += "</tr>\n";
  }
  t += "</tbody>\n</table>\n<table class=\"strengths\">\n<tr><th>Element</th>";
  // This loop and the next must count the elements in the same order, as a strength is tied to its
  // name by column alone.
  for (int e = 0; e < 5; ++e) {
    t += "<td>" + std::string(ELEMENT_NAME[e]) + " " + std::string(ELEMENT_HANZI[e]) + "</td>";
  }
  t += "</tr>\n<tr><th>Strength</th>";
  for (int e = 0; e < 5; ++e) t += "<td>" + std::to_string(chart.RATING[e]) + "</td>";
  t += "</tr>\n</table>\n";
  return t;
}

// The five boxes as the text diagram lays them out: point up (stage 2 on top) when the wheel
// is not offset, point down (stage 4 at the bottom) when it is. Box centres by stage, in a
// drawing of 560 by 434 whose smallest text is still 12 pixels high on a phone 390 wide.
struct Point {
  // In units of the drawing's viewBox, with y growing downwards.
  int x, y;
};
// The index is the stage, and both layouts run clockwise, so joining the centres in index order
// draws the ring without crossing lines.
constexpr Point kPointUp[5] = {{160, 372}, {90, 210}, {280, 62}, {470, 210}, {400, 372}};
constexpr Point kPointDown[5] = {{90, 225}, {160, 62}, {400, 62}, {470, 225}, {280, 372}};
// The boxes must stay inside the viewBox around every centre: the leftmost spans x 10 to 170, the
// rightmost 390 to 550, and the lowest ends at y 372 + 56 = 428 of 434.
constexpr int kBoxWidth = 160, kBoxHeight = 112;

// The ring comes before the boxes because SVG paints in document order: the filled boxes then
// cover the lines that run to their centres.
std::string WheelSvg(const ChartRecord& chart) {
  const Point* at = chart.MATRIC_OFFSET == 0 ? kPointUp : kPointDown;
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 560 434\" role=\"img\" "
      "aria-labelledby=\"wheel-title\">\n<title id=\"wheel-title\">Wheel of Fortune</title>\n"
      "<polygon class=\"ring\" points=\"";
  // The polygon closes itself from stage 4 back to stage 0, so the first point is not repeated.
  for (int s = 0; s < 5; ++s) {
    svg += std::to_string(at[s].x) + "," + std::to_string(at[s].y) + (s < 4 ? " " : "");
  }
  svg += "\"/>\n";
  for (int s = 0; s < 5; ++s) {
    // A stage's entry in AGES holds the element's index, its strength and the index of its sphere,
    // in that order.
    const int element = chart.AGES[s][0];
    // A rect is placed by its top left corner: a centre of 280, 62 gives 200, 6.
    const int x = at[s].x - kBoxWidth / 2, y = at[s].y - kBoxHeight / 2;
    // `dy` is the distance from the top of the box to the text's baseline, so it has to stay below
    // kBoxHeight. The x is the box's centre, which centres the words only together with
    // text-anchor: middle in the style sheet.
    const auto text = [&](int dy, const std::string& cls, const std::string& words) {
      return "<text x=\"" + std::to_string(at[s].x) + "\" y=\"" + std::to_string(y + dy) +
             "\" class=\"" + cls + "\">" + HtmlEscape(words) + "</text>\n";
    };
    // The element's number picks the fill and stroke through the classes element-0 to element-4 of
    // the style sheet.
    svg += "<g class=\"stage\" id=\"stage-" + std::to_string(s) + "\">\n<rect x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(kBoxWidth) + "\" height=\"" + std::to_string(kBoxHeight) +
           "\" rx=\"8\" class=\"element-" + std::to_string(element) + "\"/>\n";
    svg += text(26, "label", StageName(chart, s));
    svg += text(54, "element",
                std::string(ELEMENT_NAME[element]) + " " + std::string(ELEMENT_HANZI[element]));
    svg += text(80, "strength", std::to_string(chart.AGES[s][1]));
    svg += text(104, "sphere", SPHERE_NAME[chart.AGES[s][2]]);
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace

// The order of the calls is the order of the sections on the page. `messages` is handed to the
// writers of the sign, the animals and the compatibility chart and does not become part of the
// page.
std::string ChartHtml(const ChartRecord& chart, const ChartIdentity& identity,
                      OutputStream& messages) {
  ScreenText section;
  // The policy needs 'unsafe-inline' for styles, or default-src 'none' would block the page's own
  // <style>. The style sheet goes in unescaped, since entities are not decoded there; name and
  // birth details are escaped.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n<title>" +
      HtmlEscape("Four Pillars horoscope of " + identity.name) + "</title>\n<style>" +
      kChartPageStyle + "</style>\n</head>\n<body>\n<header>\n<h1>" +
      HtmlEscape("Four Pillars horoscope of " + identity.name) + "</h1>\n<p class=\"details\">" +
      HtmlEscape(std::string(chart.QUERENT_SEX == 'f' ? "Female" : "Male") + ", born " +
                 identity.born + "; chart cast for " + identity.chartTime +
                 (identity.birth ? ", the true solar time there" : "") +
                 (chart.SOLAR_TERMS ? ", by the solar terms" : "") + " (" +
                 (identity.legacyAlmanac ? "the original program's almanac" : "the calendar") +
                 ")") +
      "</p>\n</header>\n<main>\n";

  DATEPR(section, chart, identity.birth);
  page += Section("birth", "Birth", Paragraphs(Shown(section)));
  // ScreenText appends, so without this the next section would begin with this one's text again.
  section.Reset();

  page += Section("pillars", "The four pillars", PillarsTable(chart));
  page += Section("wheel", "The Wheel of Fortune", WheelSvg(chart));
  if (chart.SOLAR_TERMS) {
    page += Section("solar-terms", "The pillars by the solar terms", SolarTermsHtml(chart));
  }

  INTERPILLARS(section, chart);
  page += Section("patterns", "The stems and the branches", Paragraphs(Shown(section)));
  section.Reset();

  ELEMENTPR(section, chart);
  page += Section("stages", "The stages of life", Paragraphs(Shown(section)));
  section.Reset();

  // Both writers fill the buffer before it is read, which puts the sign text and the animal
  // sentences in one section.
  SIGNPR(section, chart, messages);
  ANIMAL_CASES(section, chart, messages);
  page += Section("sign", std::string("The sign of the ") + ANIMAL_NAME[chart.YEAR_ANIMAL],
                  Paragraphs(Shown(section)));
  section.Reset();

  // This text skips Paragraphs, which would join its lines: CompatibilityHtml needs the line
  // breaks to find the rows.
  COMPAT(section, chart.QUERENT_SEX, chart.YEAR_ANIMAL, messages);
  page += Section("compatibility", "Compatibility", CompatibilityHtml(Shown(section)));

  page += "</main>\n</body>\n</html>\n";
  return page;
}

}  // namespace horoscope
