/*
 * Checks the drawing of the five stages as boxes set out in a pentagon. A chart with known stages
 * is drawn by CYCLE in code page 437 and converted to UTF-8, so that the box characters can be
 * compared with the literals here. MATRIC_OFFSET selects the layout: 0 puts the single box on top,
 * 1 puts it at the bottom. In both, the stages run clockwise from 0 to 4.
 */
#include "report/wheel.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/charts.h"
#include "common/cp437.h"

namespace {

// The chart of the wheel example: stages (Wood 3 Wealth), (Fire 2 Opportunity), (Earth 4 Fate),
// (Metal 1 Seal), (Water 2 Official).
horoscope::ChartRecord WheelChart(int matricOffset) {
  horoscope::ChartRecord chart = testing_charts::Ann();
  chart.MATRIC_OFFSET = static_cast<int16_t>(matricOffset);
  // The arguments after the chart are the stage, its element, its strength and the index of its
  // title. Stage 0 thus becomes Wood, 3, Wealth. The titles are deliberately not in stage order:
  // index 0 is Fate, held by stage 2.
  testing_charts::SetStage(chart, 0, 0, 3, 3);
  testing_charts::SetStage(chart, 1, 1, 2, 4);
  testing_charts::SetStage(chart, 2, 2, 4, 0);
  testing_charts::SetStage(chart, 3, 3, 1, 1);
  testing_charts::SetStage(chart, 4, 4, 2, 2);
  return chart;
}

std::string Draw(const horoscope::ChartRecord& chart) {
  horoscope::MemoryStream out;
  horoscope::CYCLE(out, chart, chart.AGES);
  // The stream is built without an encoding and so holds code page 437; comparing it directly with
  // the UTF-8 literals would fail at the first box character.
  return common::Cp437ToUtf8(out.Text());
}

// Replaces tabs by blanks up to the next multiple of 8, so the expected drawing can be written as
// it looks. Columns are counted in bytes, and a box character takes three in UTF-8, so the result
// is right only while tabs come before the first box of a line, as they do in these drawings.
std::string ExpandTabs(const std::string& text) {
  std::string out;
  size_t column = 0;
  for (char c : text) {
    if (c == '\t') {
      // A tab gives at least one blank, even on a tab stop: from column 8 it runs on to 16. Two
      // tabs and five blanks therefore put the single box at column 21.
      do out += ' ';
      while (++column % 8 != 0);
    } else {
      out += c;
      column = c == '\n' ? 0 : column + 1;
    }
  }
  return out;
}

TEST(Wheel, PointUp) {
  // The raw drawing is kept because expansion hides whether tabs or blanks were written. The 11
  // bytes compared below are a line feed, two tabs, five blanks and the three bytes of the corner.
  const std::string drawn = Draw(WheelChart(0));
  EXPECT_EQ(ExpandTabs(drawn),
            "\n"
            "                     ┌────────────┐\n"
            "                     │   Earth    │\n"
            "                     ├────────────┤\n"
            "                     │     4      │\n"
            "                     ├────────────┤\n"
            "                     │    Fate    │\n"
            "                     └────────────┘\n"
            "      ┌────────────┐              ┌────────────┐\n"
            "      │    Fire    │              │   Metal    │\n"
            "      ├────────────┤              ├────────────┤\n"
            "      │     2      │              │     1      │\n"
            "      ├────────────┤              ├────────────┤\n"
            "      │Opportunity │              │    Seal    │\n"
            "      └────────────┘              └────────────┘\n"
            "\n"
            "             ┌────────────┐ ┌────────────┐\n"
            "             │    Wood    │ │   Water    │\n"
            "             ├────────────┤ ├────────────┤\n"
            "             │     3      │ │     2      │\n"
            "             ├────────────┤ ├────────────┤\n"
            "             │   Wealth   │ │  Official  │\n"
            "             └────────────┘ └────────────┘\n"
            "\n"
            "\n");
  // The single box and the narrow pair are placed with tabs, the wide pair with blanks.
  EXPECT_EQ(drawn.substr(0, 11), "\n\t\t     ┌");
  EXPECT_NE(drawn.find("\n      │Opportunity │              │    Seal    │\n"), std::string::npos);
  EXPECT_NE(drawn.find("\n\t     │   Wealth   │ │  Official  │\n"), std::string::npos);
}

// The wide pair is now stages 0 and 3, and stage 4 stands alone. This comparison uses the raw
// text, so the tabs are part of what is checked.
TEST(Wheel, PointDown) {
  EXPECT_EQ(Draw(WheelChart(1)),
            "\n"
            "\n\t     ┌────────────┐ ┌────────────┐"
            "\n\t     │    Fire    │ │   Earth    │"
            "\n\t     ├────────────┤ ├────────────┤"
            "\n\t     │     2      │ │     4      │"
            "\n\t     ├────────────┤ ├────────────┤"
            "\n\t     │Opportunity │ │    Fate    │"
            "\n\t     └────────────┘ └────────────┘"
            "\n\n"
            "\n      ┌────────────┐              ┌────────────┐"
            "\n      │    Wood    │              │   Metal    │"
            "\n      ├────────────┤              ├────────────┤"
            "\n      │     3      │              │     1      │"
            "\n      ├────────────┤              ├────────────┤"
            "\n      │   Wealth   │              │    Seal    │"
            "\n      └────────────┘              └────────────┘"
            "\n\t\t     ┌────────────┐"
            "\n\t\t     │   Water    │"
            "\n\t\t     ├────────────┤"
            "\n\t\t     │     2      │"
            "\n\t\t     ├────────────┤"
            "\n\t\t     │  Official  │"
            "\n\t\t     └────────────┘"
            "\n");
}

// Twelve columns lie between the borders. The figure starts after five blanks, and the padding on
// its right shrinks from six to five when it has two digits. A strength of 0 is printed as a
// figure, not left blank.
TEST(Wheel, StrengthFiguresOfOneAndTwoDigitsFillFourteenColumns) {
  horoscope::ChartRecord chart = WheelChart(0);
  testing_charts::SetStage(chart, 2, 2, 0, 0);
  testing_charts::SetStage(chart, 1, 1, 10, 4);
  testing_charts::SetStage(chart, 3, 3, 12, 1);
  const std::string drawn = Draw(chart);
  EXPECT_NE(drawn.find("\n\t\t     │     0      │\n"), std::string::npos);
  EXPECT_NE(drawn.find("\n      │     10     │              │     12     │\n"), std::string::npos);
}

}  // namespace
