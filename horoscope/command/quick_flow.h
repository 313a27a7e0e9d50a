// The fixed sequence of report screens, one screen at a time with a key press between them.
#pragma once

#include <string>

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/solar_terms.h"
#include "command/birth_place.h"
#include "command/querent.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// Takes the querent's details (from `given` when it is not null), computes the chart with the
// almanac `months` and shows its screens; then, when `OPFNAME` (a name as given, UTF-8) is not
// empty, writes the two-page printed horoscope to that file or device. Returns the exit status:
// kExitOk, kExitInputEnded when the input ended during the querent's details, kExitCannotOpen when
// the destination cannot be opened, kExitCannotWrite when it cannot be written. A destination
// file is written in `encoding`. With a place of birth in `place`, the chart is cast for the true
// solar time there and the birth data say so. With `rule` the chart by the solar terms, its
// section shown after the Wheel and printed after the two pages.
int QuickFlow(ChartRecord& chart, Input& input, Screen& screen, const std::string& OPFNAME,
              const Almanac& months, YearDigits years = YearDigits::kTwo,
              Encoding encoding = Encoding::kCp437, const PlaceSetting& place = {},
              const ChartRule& rule = {}, const QuerentDetails* given = nullptr);

}  // namespace horoscope
