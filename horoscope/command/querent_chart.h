// What both flows do first, and the menu's N again: the querent's details, the birth at its
// place and the chart with its day-number line.
#pragma once

#include <optional>

#include "chart/chart_record.h"
#include "command/flow_settings.h"
#include "command/querent.h"
#include "common/result.h"
#include "place/birth_time.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// Takes the querent's details into `chart` (those of `given`, or else asked), reads the clock
// time of the birth at the place of `settings` and computes the chart by its almanac and rule,
// the day-number line on `screen`. Returns the birth at its place, empty without a place.
common::Result<std::optional<BirthTime>, InputEnded> QuerentChart(
    Input& input, Screen& screen, ChartRecord& chart, const FlowSettings& settings,
    const std::optional<QuerentDetails>& given);

}  // namespace horoscope
