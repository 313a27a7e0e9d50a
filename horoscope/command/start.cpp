#include "command/start.h"

#include "chart/chart_record.h"
#include "chart/compute.h"
#include "chart/querent.h"
#include "command/banner.h"

namespace horoscope {

int MAIN(const Options& options, Input& input, Screen& screen) {
  (void)options;
  screen.Clear();
  BANNER(screen);
  ChartRecord chart;
  QUERENT(input, screen, chart);
  COMPUTE(chart, screen);
  screen.Flush();
  return 0;
}

}  // namespace horoscope
