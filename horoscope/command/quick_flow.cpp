/*
 * Takes the querent's details, settles the birth at its place and computes the chart, in that
 * order, because each step fills what the next one reads. The report sections then show the
 * finished record, with a key wait after each screen. Printing comes last and reuses the same
 * record and birth.
 */
#include "command/quick_flow.h"

#include <memory>
#include <optional>

#include "command/day_number.h"
#include "command/destination_messages.h"
#include "command/exit_status.h"
#include "command/querent.h"
#include "output/destination.h"
#include "output/pages.h"
#include "platform/press_a_key.h"
#include "report/compat.h"
#include "report/date.h"
#include "report/pillar.h"
#include "report/sign.h"
#include "report/solar.h"
#include "report/wheel.h"

namespace horoscope {

int QuickFlow(ChartRecord& chart, Input& input, Screen& screen, const std::string& OPFNAME,
              const Almanac& months, YearDigits years, Encoding encoding, const PlaceSetting& place,
              const ChartRule& rule, const QuerentDetails* given) {
  if (given) {
    GivenQuerent(chart, *given);
  } else if (!QUERENT(input, screen, chart, years)) {
    return kExitInputEnded;
  }
  std::optional<BirthTime> birth;
  if (!BirthAtPlace(input, screen, chart, place, years, birth)) return kExitInputEnded;
  // Points into `birth`, so `birth` must outlive the sections and the printing below; null when
  // BirthAtPlace left it empty.
  const BirthTime* at = birth ? &*birth : nullptr;
  ComputeChart(chart, months, screen, at, rule);
  PRESSAKEY(screen, input);
  screen.Clear();

  DATEPR(screen, chart, at);
  PILLARPR(screen, chart);
  PRESSAKEY(screen, input);
  screen.Clear();

  CYCLE(screen, chart, chart.AGES);
  PRESSAKEY(screen, input);
  screen.Clear();

  if (chart.SOLAR_TERMS) {
    SOLARPR(screen, chart);
    PRESSAKEY(screen, input);
    screen.Clear();
  }

  // The sign text and the animal sentences share one screen.
  SIGNPR(screen, chart, screen);
  PRESSAKEY(screen, input);
  ANIMAL_CASES(screen, chart, screen);
  PRESSAKEY(screen, input);
  screen.Clear();

  COMPAT(screen, chart.QUERENT_SEX, chart.YEAR_ANIMAL, screen);
  PRESSAKEY(screen, input);

  // Tested before the destination is opened, so a lost screen ends the run without opening an
  // output file.
  if (ScreenLost(screen)) return kExitCannotWrite;
  if (!OPFNAME.empty()) {
    std::unique_ptr<OutputStream> PRNPTR = OpenOutput(OPFNAME, screen, encoding);
    if (!PRNPTR) return kExitCannotOpen;
    PRINT2PAGE(*PRNPTR, chart, screen, at);
    PRNPTR->Close();
    // Read after Close, so an error raised while closing is reported too.
    if (const int error = PRNPTR->Error()) return WriteFailed(screen, OPFNAME, error);
  }
  screen.Flush();
  return kExitOk;
}

}  // namespace horoscope
