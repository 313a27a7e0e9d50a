// The compatibility chart of the page read back from its box-drawn text: the table it makes,
// and the text kept as it is when it is not laid out as a chart.
#include <gtest/gtest.h>

#include <string>

#include "output/chart_html_parts.h"

namespace horoscope {
namespace {

const std::string kChart =
    "\n"
    "╔════════════════════╗\n"
    "║  A woman of the Dog year, and  ║\n"
    "║  the men of the twelve signs   ║\n"
    "╠═════╤═════╤════════╣\n"
    "║ His sign │ Match │ How she fares  ║\n"
    "╟─────┼─────┼────────╢\n"
    "║ Rat man  │ ■■■·· │ An honest bond & more. ║\n"
    "║ Ox man   │ ■···· │ <Earnest>      ║\n"
    "╟─────┴─────┴────────╢\n"
    "║ Happiest with Hare.            ║\n"
    "╚════════════════════╝\n"
    "\n";

TEST(ChartHtmlTest, TheCompatibilityChartIsATable) {
  EXPECT_EQ(CompatibilityHtml(kChart),
            "<table class=\"compatibility\">\n"
            "<caption>A woman of the Dog year, and the men of the twelve signs</caption>\n"
            "<thead><tr><th class=\"sign\">His sign</th><th class=\"match\">Match</th>"
            "<th class=\"words\">How she fares</th></tr></thead>\n"
            "<tbody>\n"
            "<tr><td class=\"sign\">Rat man</td><td class=\"match\">■■■··</td>"
            "<td class=\"words\">An honest bond &amp; more.</td></tr>\n"
            "<tr><td class=\"sign\">Ox man</td><td class=\"match\">■····</td>"
            "<td class=\"words\">&lt;Earnest&gt;</td></tr>\n"
            "</tbody>\n</table>\n"
            "<p>Happiest with Hare.</p>\n");
}

TEST(ChartHtmlTest, ATextThatIsNoChartIsKeptAsItIs) {
  const struct {
    std::string text, html;
  } cases[] = {
      {"", ""},
      {"\n\n", ""},
      {"\nA chart of my own <3\n  two  columns\n\n",
       "<pre class=\"text\">A chart of my own &lt;3\n  two  columns</pre>\n"},
      // A row of another number of cells, a row after the note, a header alone.
      {"║ a │ b ║\n║ c │ d │ e ║\n", "<pre class=\"text\">║ a │ b ║\n║ c │ d │ e ║</pre>\n"},
      {"║ a │ b ║\n║ c │ d ║\n║ note ║\n║ e │ f ║\n",
       "<pre class=\"text\">║ a │ b ║\n║ c │ d ║\n║ note ║\n║ e │ f ║</pre>\n"},
      {"║ a │ b ║\n", "<pre class=\"text\">║ a │ b ║</pre>\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompatibilityHtml(c.text), c.html) << c.text;
}

}  // namespace
}  // namespace horoscope
