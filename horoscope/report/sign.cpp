/*
 * Prints the prepared text of the year animal and the sentences on how the month and day animals
 * modify it. ANIMAL_CASES picks one or two of the sentence functions by the chart's case letter,
 * and each of them builds its text and passes it to Paragraph for wrapping and output.
 */
#include "report/sign.h"

#include <string>

#include "report/querent_name.h"
#include "text/format.h"
#include "text/text.h"

namespace horoscope {

namespace {

// An animal sentence, built with the name as the stream takes it, and measured so.
void Paragraph(OutputStream& OUTFILE, const std::string& BUFFER) {
  // The width is measured in the encoding that NameFor used for the name, so the two must come
  // from the same stream.
  PrintIn(OUTFILE, "\n%s\n", WRAP(BUFFER, 54, OUTFILE.TextEncoding()).c_str());
}

}  // namespace

void SIGNPR(OutputStream& PRNPTR, const ChartRecord& chart, OutputStream& screen) {
  Print(PRNPTR, "\n\n\n\n");
  std::string SBUF;
  SBUF += ANIMAL_NAME[chart.YEAR_ANIMAL];
  SBUF += ".SGN";
  PRFILE(PRNPTR, SBUF, screen);
}

void ANIMAL_CASES(OutputStream& OUTFILE, const ChartRecord& chart, OutputStream& screen) {
  // The letter is taken as the chart gives it, without comparing the animals again. Case '0'
  // treats day and month separately, 'a' and 'b' treat them as one animal, 'd' joins the day with
  // the year and 'm' the month with the year.
  switch (chart.ANIMAL_CASE) {
    case '0':
      DAY_ANIMPR(OUTFILE, chart, chart.DAY_ANIMAL);
      MONTH_ANIMPR(OUTFILE, chart, chart.MONTH_ANIMAL);
      break;
    case 'a':
    case 'b':
      DAYMONTHPR(OUTFILE, chart, chart.MONTH_ANIMAL);
      break;
    case 'd':
      SAMEDAYPR(OUTFILE, chart, chart.DAY_ANIMAL);
      // The month still gets its own paragraph, because the joined sentence speaks only of year
      // and day.
      MONTH_ANIMPR(OUTFILE, chart, chart.MONTH_ANIMAL);
      break;
    case 'm':
      SAMEMONTHPR(OUTFILE, chart, chart.MONTH_ANIMAL);
      DAY_ANIMPR(OUTFILE, chart, chart.DAY_ANIMAL);
      break;
    default:
      Print(screen, "\nWe have a foul-up in the works.\n");
      break;
  }
}

void DAY_ANIMPR(OutputStream& OUTFILE, const ChartRecord& chart, int ANIMAL) {
  std::string BUFFER = Format("%s was born on the day of the %s, and so will be ",
                              NameFor(OUTFILE, chart), ANIMAL_NAME[ANIMAL]);
  // ANIMAL indexes both ANIMAL_NAME and MODIFY without a check, here and in the functions below,
  // so callers must pass a valid animal.
  BUFFER += Format(" %s. ", MODIFY[ANIMAL]);
  Paragraph(OUTFILE, BUFFER);
}

void MONTH_ANIMPR(OutputStream& OUTFILE, const ChartRecord& chart, int ANIMAL) {
  std::string BUFFER = Format("Being born in the month of the %s is likely to make %s",
                              ANIMAL_NAME[ANIMAL], NameFor(OUTFILE, chart));
  BUFFER += Format(" %s. ", MODIFY[ANIMAL]);
  Paragraph(OUTFILE, BUFFER);
}

void DAYMONTHPR(OutputStream& OUTFILE, const ChartRecord& chart, int ANIMAL) {
  std::string BUFFER =
      Format("\nBeing born in the month and also day of the %s is likely", ANIMAL_NAME[ANIMAL]);
  // The "very much" marks an animal that counts twice, as in the two functions that follow.
  BUFFER += Format(" to make %s very much %s. ", NameFor(OUTFILE, chart), MODIFY[ANIMAL]);
  Paragraph(OUTFILE, BUFFER);
}

void SAMEMONTHPR(OutputStream& OUTFILE, const ChartRecord& chart, int ANIMAL) {
  std::string BUFFER =
      Format("Being born in the year and month of the %s is likely", ANIMAL_NAME[ANIMAL]);
  BUFFER += Format(" to make %s very much %s.", NameFor(OUTFILE, chart), MODIFY[ANIMAL]);
  Paragraph(OUTFILE, BUFFER);
}

void SAMEDAYPR(OutputStream& OUTFILE, const ChartRecord& chart, int ANIMAL) {
  std::string BUFFER =
      Format("Being born in the year and day of the %s is likely", ANIMAL_NAME[ANIMAL]);
  BUFFER += Format(" to make %s very much %s. ", NameFor(OUTFILE, chart), MODIFY[ANIMAL]);
  Paragraph(OUTFILE, BUFFER);
}

}  // namespace horoscope
