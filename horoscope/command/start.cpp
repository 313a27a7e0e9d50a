#include "command/start.h"

#include <string>

#include "chart/chart_record.h"
#include "command/banner.h"
#include "command/quick_flow.h"

namespace horoscope {

int MAIN(const Options& options, Input& input, Screen& screen) {
  screen.Clear();
  BANNER(screen);
  // The destination of the closing printout: --print names it.
  const std::string OPFNAME = options.print.value_or("");
  ChartRecord chart;
  return QuickFlow(chart, input, screen, OPFNAME);
}

}  // namespace horoscope
