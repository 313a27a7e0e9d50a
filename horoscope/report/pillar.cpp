/*
 * Prints the four pillars as a table and then the elements that go with them. The headings Hour,
 * Day, Month and Year are written only by PILLARPR, so ELEMPILLARS relies on following it for its
 * columns to be understood.
 */
#include "report/pillar.h"

#include "report/querent_name.h"

namespace horoscope {

void PILLARPR(OutputStream& OUTFILE, const ChartRecord& chart) {
  // Only this line carries the querent's name, so it goes through PrintIn with the name in the
  // stream's encoding.
  PrintIn(OUTFILE,
          "\nThe date according to the Chinese calendar determines\n%s's four pillars of fate:\n",
          NameFor(OUTFILE, chart));
  Print(OUTFILE, "\n                 Hour    Day     Month      Year  ");
  Print(OUTFILE, "\nDate              %2i      %2i       %2i     %s-%s ", chart.DOUBLE_HOUR,
        chart.K, chart.J, ELEMENT_NAME[chart.YEAR_ELEMENT], ANIMAL_NAME[chart.YEAR_ANIMAL]);
  // Indexes 0 to 3 follow the headings from left to right, here and in the rows of ELEMPILLARS.
  Print(OUTFILE, "\n\nSTEM              %2i      %2i       %2i       %2i ", chart.M[0], chart.M[1],
        chart.M[2], chart.M[3]);
  Print(OUTFILE, "\nBRANCH           %3s      %3s      %3s     %3s  \n", ROMAN[chart.N[0]],
        ROMAN[chart.N[1]], ROMAN[chart.N[2]], ROMAN[chart.N[3]]);
}

void ELEMPILLARS(OutputStream& OUTFILE, const ChartRecord& chart) {
  Print(OUTFILE, "\nElements associated with the pillars:");
  // The widths only pad: a name longer than five characters would push the rest of its row to the
  // right.
  Print(OUTFILE, "\nSTEM            %5s    %5s    %5s    %5s  ", ELEMENT_NAME[chart.O[0]],
        ELEMENT_NAME[chart.O[1]], ELEMENT_NAME[chart.O[2]], ELEMENT_NAME[chart.O[3]]);
  Print(OUTFILE, "\nBRANCH          %5s    %5s    %5s    %5s  ", ELEMENT_NAME[chart.P[0]],
        ELEMENT_NAME[chart.P[1]], ELEMENT_NAME[chart.P[2]], ELEMENT_NAME[chart.P[3]]);
  Print(OUTFILE, "\nSTEM-BRANCH     %5s    %5s    %5s    %5s  \n\n", ELEMENT_NAME[chart.Q[0]],
        ELEMENT_NAME[chart.Q[1]], ELEMENT_NAME[chart.Q[2]], ELEMENT_NAME[chart.Q[3]]);
}

}  // namespace horoscope
