#include "command/start.h"

#include "chart/chart_record.h"
#include "command/banner.h"
#include "command/menu_flow.h"
#include "command/quick_flow.h"

namespace horoscope {

int MAIN(const FlowSettings& settings, Input& input, Screen& screen) {
  screen.Clear();
  BANNER(screen);
  // --menu chooses the command menu; --print names the destination, which the menu then does
  // not ask for.
  const int QUICK = settings.menu ? 0 : 1;
  ChartRecord chart;
  if (QUICK != 0) return QuickFlow(chart, input, screen, settings);
  return MenuFlow(chart, input, screen, settings);
}

}  // namespace horoscope
