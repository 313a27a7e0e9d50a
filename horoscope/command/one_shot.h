// A chart from the command line alone: --name, --sex and --born with --format, no dialogue,
// no screens, no terminal.
#pragma once

#include <string>

#include "command/birth_place.h"
#include "command/options.h"
#include "platform/stream.h"

namespace horoscope {

struct ChartFormResult {
  int status = 0;     // the exit status: kExitOk, or kExitUsage for a birth its place refuses
  std::string text;   // the chart in the form asked for, when kExitOk
  std::string error;  // why not, otherwise
};

// The chart of the querent the options give (options.querent and options.format must be
// set), in the form they ask for, with the almanac they choose, cast for the true solar time
// of `place` when it names one (not the dialogue's: nothing is asked). A clock time the zone
// skipped, or a true solar date the almanac does not reach, is refused with the reason. What a
// report section would say on the screen (a missing data file) goes to `messages`.
ChartFormResult ChartForm(const Options& options, const PlaceSetting& place,
                          OutputStream& messages);

}  // namespace horoscope
