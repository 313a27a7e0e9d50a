/*
 * Carries one chart record from the querent's answers to the printout: QuerentChart fills it, the
 * report calls show it screen by screen, and the same record goes to the destination if one is
 * set. Each stage that fails returns its own exit status, so later stages never start.
 */
#include "command/quick_flow.h"

#include <memory>
#include <optional>
#include <string>

#include "command/destination_messages.h"
#include "command/exit_status.h"
#include "command/querent_chart.h"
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

int QuickFlow(ChartRecord& chart, Input& input, Screen& screen, const FlowSettings& settings) {
  const auto cast = QuerentChart(input, screen, chart, settings, settings.given);
  if (!cast) return kExitInputEnded;
  const std::optional<BirthTime>& birth = *cast;
  // Points into `cast`, which lives until the function returns, so the date screen and the printed
  // pages can both use it.
  const BirthTime* at = birth ? &*birth : nullptr;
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

  // Asked once, after the last screen: a lost screen ends the run before the destination is
  // opened.
  if (ScreenLost(screen)) return kExitCannotWrite;
  if (const std::string& OPFNAME = settings.destination; !OPFNAME.empty()) {
    std::unique_ptr<OutputStream> PRNPTR = OpenOutput(OPFNAME, screen, settings.encoding);
    if (!PRNPTR) return kExitCannotOpen;
    PRINT2PAGE(*PRNPTR, chart, screen, at);
    // Closed before the error is read, so that an error met in closing counts too.
    PRNPTR->Close();
    if (const int error = PRNPTR->Error()) {
      return WriteFailed(screen, common::Failure(error, OPFNAME));
    }
  }
  screen.Flush();
  return kExitOk;
}

}  // namespace horoscope
