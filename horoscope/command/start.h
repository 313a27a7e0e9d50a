// The life of horoscope after its command line is read: the banner, the querent's details and
// the chart.
#pragma once

#include "command/flow_settings.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// Clears the screen, shows the banner, takes the querent's details and computes the chart.
// Returns the program's exit status.
int MAIN(const FlowSettings& settings, Input& input, Screen& screen);

}  // namespace horoscope
