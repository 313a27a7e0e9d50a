// The life of horoscope after its command line is read: the banner, the querent's details and
// the chart.
#pragma once

#include "command/birth_place.h"
#include "command/options.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// Clears the screen, shows the banner, takes the querent's details and computes the chart.
// Returns the program's exit status. `place` is the place of birth the options give.
int MAIN(const Options& options, Input& input, Screen& screen, const PlaceSetting& place = {});

}  // namespace horoscope
