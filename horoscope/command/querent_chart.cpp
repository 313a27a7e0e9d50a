/*
 * Fills one chart record in a fixed order: the details, then the birth at its place, then the
 * chart computed from both. Input running out in either dialogue returns before anything is
 * computed.
 */
#include "command/querent_chart.h"

#include <utility>

#include "command/day_number.h"

namespace horoscope {

common::Result<std::optional<BirthTime>, InputEnded> QuerentChart(
    Input& input, Screen& screen, ChartRecord& chart, const FlowSettings& settings,
    const std::optional<QuerentDetails>& given) {
  if (given) {
    GivenQuerent(chart, *given);
  } else if (!QUERENT(input, screen, chart, settings.years)) {
    return InputEnded{};
  }
  common::Result<std::optional<BirthTime>, InputEnded> atPlace =
      BirthAtPlace(input, screen, chart, settings.place, settings.years);
  if (!atPlace) return InputEnded{};
  const std::optional<BirthTime> birth = std::move(atPlace).value();
  // The pointer reaches into the local `birth` and is null without a place.
  ComputeChart(chart, MONTHS(settings.almanac), screen, birth ? &*birth : nullptr, settings.rule);
  return birth;
}

}  // namespace horoscope
