// The fixed sequence of report screens, one screen at a time with a key press between them.
#pragma once

#include "chart/chart_record.h"
#include "command/flow_settings.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// Takes the querent's details (the given ones when `settings` has them), computes the chart and
// shows its screens; then, when the destination of `settings` is not empty, writes the two-page
// printed horoscope to that file or device, a file in the settings' encoding. Returns the exit
// status: kExitOk, kExitInputEnded when the input ended during the querent's details,
// kExitCannotOpen when the destination cannot be opened, kExitCannotWrite when it cannot be
// written. With a place of birth, the chart is cast for the true solar time there and the birth
// data say so. By the solar terms, their section is shown after the Wheel and printed after the
// two pages.
int QuickFlow(ChartRecord& chart, Input& input, Screen& screen, const FlowSettings& settings);

}  // namespace horoscope
