#include "output/pages.h"

#include <fstream>
#include <memory>

#include "platform/press_a_key.h"
#include "output/file_stream.h"
#include "text/text.h"
#include "output/two_up.h"
#include "report/compat.h"
#include "report/date.h"
#include "report/interp.h"
#include "report/pillar.h"
#include "report/sign.h"
#include "report/stem.h"
#include "report/wheel.h"

namespace horoscope {

bool FILE4PAGE(const ChartRecord& chart, OutputStream& screen) {
  Print(screen, "\nData is being written to temporary files. ");
  auto create = [&](const char* name) {
    auto OUTPTR = FileStream::Create(name, FileStream::Mode::kBinary);
    if (!OUTPTR) Print(screen, "Unable to open temporary file - Aborting\n");
    return OUTPTR;
  };

  if (auto OUTPTR = create("page1.tmp")) {
    Print(*OUTPTR, "\n\n\n\n\n\n");
    Print(*OUTPTR,
          "\nThis horoscope has been computed according to the\ntraditional Chinese astrological "
          "system of Corvalen\nfor %s.",
          chart.QUERENT_NAME);
    DATEPR(*OUTPTR, chart);
    Print(*OUTPTR, "\n\n\n");
    SIGNPR(*OUTPTR, chart, screen);
    ANIMAL_CASES(*OUTPTR, chart, screen);
    Print(*OUTPTR, "\n\n");
  } else {
    return false;
  }

  if (auto OUTPTR = create("page2.tmp")) {
    Print(*OUTPTR, "\n\n\n\n\n\n\n\n\n");
    CYCLE(*OUTPTR, chart, chart.AGES);
    Print(*OUTPTR, "\n\n\n\n\n\n\n\n");
    PILLARPR(*OUTPTR, chart);
    ELEMPILLARS(*OUTPTR, chart);
  } else {
    return false;
  }

  if (auto OUTPTR = create("page3.tmp")) {
    Print(*OUTPTR, "\n\n\n\n");
    INTERPILLARS(*OUTPTR, chart);
    Print(*OUTPTR, "\n\n\n\n\n\n");
    ELEMENTPR(*OUTPTR, chart);
  } else {
    return false;
  }

  if (auto OUTPTR = create("page4.tmp")) {
    Print(*OUTPTR, "\n\n\n\n\n\n");
    COMPAT(*OUTPTR, chart.QUERENT_SEX, chart.YEAR_ANIMAL, screen);
    Print(*OUTPTR, "\n\n\n\n");
    PRFILE(*OUTPTR, "SIGNS\\KEY.CHT", screen);
    Print(*OUTPTR, "\n");
  } else {
    return false;
  }
  return true;
}

void OUT1UP(OutputStream& PRNPTR, OutputStream& screen) {
  for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"}) {
    PRFILE(PRNPTR, page, screen);
    Print(PRNPTR, "\f");
  }
}

bool OUT2UP(OutputStream& PRNPTR, OutputStream& screen, Input& input) {
  const char* const sides[2][3] = {
      {"\nInsert pre-printed form ready to print page 1 and 4 ", "page4.tmp", "page1.tmp"},
      {"\nInsert pre-printed form ready to print page 2 and 3", "page2.tmp", "page3.tmp"}};
  for (const auto& side : sides) {
    Print(screen, "%s", side[0]);
    PRESSAKEY(screen, input);
    std::ifstream LEFT(side[1], std::ios::binary);
    if (!LEFT.is_open()) {
      Print(screen, "Unable to open file \"%s\" - Aborting\n", side[1]);
      return false;
    }
    std::ifstream RIGHT(side[2], std::ios::binary);
    if (!RIGHT.is_open()) {
      Print(screen, "Unable to open file \"%s\" - Aborting\n", side[2]);
      return false;
    }
    PRINT2UP(PRNPTR, LEFT, RIGHT);
    Print(PRNPTR, "\f\n");
    // One side of the form is one print job, printed before the form is turned over.
    PRNPTR.Flush();
  }
  return true;
}

void PRINT2PAGE(OutputStream& PRNPTR, const ChartRecord& chart, OutputStream& screen) {
  Print(PRNPTR, "\n%c%c%c%c%c%c\t        Corvalen \n", 28, 86, 1, 28, 69, 1);
  Print(PRNPTR, "\n%c%c%c%c%c%c", 28, 86, 0, 28, 69, 0);
  Print(PRNPTR,
        "\nThis horoscope has been computed according to the traditional Chinese \nastrology "
        "system of Corvalen for %s.",
        chart.QUERENT_NAME);
  DATEPR(PRNPTR, chart);
  PILLARPR(PRNPTR, chart);
  INTERPILLARS(PRNPTR, chart);
  SIGNPR(PRNPTR, chart, screen);
  Print(PRNPTR, "\f");
  ANIMAL_CASES(PRNPTR, chart, screen);
  Print(PRNPTR, "\n\n\n\n");
  COMPAT(PRNPTR, chart.QUERENT_SEX, chart.YEAR_ANIMAL, screen);
  Print(PRNPTR, "\n\n\n\n");
  PRFILE(PRNPTR, "SIGNS\\KEY.CHT", screen);
  Print(PRNPTR, "\n\f");
}

}  // namespace horoscope
