// A chart from the command line alone: --name, --sex and --born with --format, no dialogue,
// no screens, no terminal.
#pragma once

#include <string>

#include "command/options.h"
#include "platform/stream.h"

namespace horoscope {

// The chart of the querent the options give (options.querent and options.format must be
// set), in the form they ask for, with the almanac they choose. What a report section would
// say on the screen (a missing data file) goes to `messages`.
std::string ChartForm(const Options& options, OutputStream& messages);

}  // namespace horoscope
