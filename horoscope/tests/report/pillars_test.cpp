/*
 * Checks the birth-date paragraphs and the tables of the four pillars as exact text, blanks at
 * line ends included. Each test starts from Ann's ready-made chart and lets the section writers
 * append to one MemoryStream. The sections print what the chart record holds and do not work it
 * out again from the date, so a test may change single fields to reach a layout.
 */
#include <gtest/gtest.h>

#include "testing/charts.h"
#include "report/date.h"
#include "report/pillar.h"

namespace {

using horoscope::MemoryStream;

TEST(BirthData, AnnDatePillarsAndElements) {
  const horoscope::ChartRecord ann = testing_charts::Ann();
  MemoryStream out;
  horoscope::DATEPR(out, ann);
  horoscope::PILLARPR(out, ann);
  horoscope::ELEMPILLARS(out, ann);
  EXPECT_EQ(out.Text(),
            "\n"
            "\n"
            "\n"
            "Ann was born 20/7/1970 at 0815 Hours\n"
            "\n"
            "Ann was born in the year of the Dog on the day of \n"
            "the Dragon in the month of the Snake.\n"
            "\n"
            "The date according to the Chinese calendar determines\n"
            "Ann's four pillars of fate:\n"
            "\n"
            "                 Hour    Day     Month      Year  \n"
            "Date               4      18        6     Metal-Dog \n"
            "\n"
            "STEM               9       8       10        7 \n"
            "BRANCH             V       II      VIII      XI  \n"
            "\n"
            "Elements associated with the pillars:\n"
            "STEM            Water    Metal    Water    Metal  \n"
            "BRANCH          Earth    Earth    Earth    Earth  \n"
            "STEM-BRANCH     Water    Earth     Wood    Metal  \n"
            "\n");
}

// The date changes but the animal fields do not, so the sentence still names Dog, Dragon and
// Snake. DOB_YEAR counts from 1900, so 5 prints as 1905, and DOB_MIN holds the clock time as hhmm,
// so 5 is padded to 0005.
TEST(BirthData, EarlyYearMidnightTimeAndTwoDigitFields) {
  horoscope::ChartRecord chart = testing_charts::Ann();
  testing_charts::SetName(chart, "Bartholomew-Montgomery-Smythe-Jones-Fitzwilliam-Ely");
  chart.DOB_DAY = 1;
  chart.DOB_MONTH = 12;
  chart.DOB_YEAR = 5;
  chart.DOB_MIN = 5;
  // The Date row now reads 11, 3 and 12 against Ann's 4, 18 and 6, which shows that its columns
  // stay aligned when the digit counts change.
  chart.DOUBLE_HOUR = 11;
  chart.K = 3;
  chart.J = 12;
  chart.N[0] = 0;
  MemoryStream out;
  horoscope::DATEPR(out, chart);
  // The name alone reaches the width: the wrapped sentence starts with a line feed.
  EXPECT_EQ(out.Text(),
            "\n\n\nBartholomew-Montgomery-Smythe-Jones-Fitzwilliam-Ely was born 1/12/1905 at "
            "0005 Hours\n"
            "\n"
            "\nBartholomew-Montgomery-Smythe-Jones-Fitzwilliam-Ely \n"
            "was born in the year of the Dog on the day of the \n"
            "Dragon in the month of the Snake.\n");
  // Text() holds everything written so far, so without the reset the next comparison would also
  // see the DATEPR output.
  out.Reset();
  horoscope::PILLARPR(out, chart);
  EXPECT_EQ(out.Text(),
            "\nThe date according to the Chinese calendar determines\n"
            "Bartholomew-Montgomery-Smythe-Jones-Fitzwilliam-Ely's four pillars of fate:\n"
            "\n                 Hour    Day     Month      Year  "
            "\nDate              11       3       12     Metal-Dog "
            "\n\nSTEM               9       8       10        7 "
            "\nBRANCH           XII       II      VIII      XI  \n");
}

}  // namespace
