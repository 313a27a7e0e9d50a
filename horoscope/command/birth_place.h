// The place of birth as the command line gives it, and the dialogue that reads the clock time
// of the birth at that place: the place asked for when --ask-place says so, a clock time the
// zone skipped asked for again, and the true solar time the chart is then cast for.
#pragma once

#include <optional>
#include <string>

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/compute.h"
#include "command/options.h"
#include "command/querent.h"
#include "place/birth_time.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

struct PlaceSetting {
  enum class Source {
    kNone,       // no place: the chart is cast for the clock time as typed
    kNamed,      // --place: `place` is the city
    kAsked,      // --ask-place: the dialogue asks for the city
    kLongitude,  // --longitude with --zone: `place` holds the two
  };
  Source source = Source::kNone;
  Place place;
  std::string zone;  // --zone, which takes the place of the city's own; empty when not given
};

struct SettledPlace {
  bool ok = false;
  PlaceSetting setting;
  std::string error;  // why the command line cannot be followed (exit status 64), when not ok
};

// The place the options give: the named city looked up (a name that is unknown, or that
// several cities bear, is refused with the candidates), the zone checked. Reads the tz
// database only when a place is given.
SettledPlace SettlePlace(const Options& options);

// After the querent's details: the place of birth (asked for with kAsked), and the clock time
// of `chart` read at it into `birth`. A clock time the zone skipped that night, or whose true
// solar date is outside the almanac, is refused with the reason and asked for again. With
// kNone it does nothing and leaves `birth` empty. False when the input ended first, after the
// message.
bool BirthAtPlace(Input& input, Screen& screen, ChartRecord& chart, const PlaceSetting& setting,
                  YearDigits years, std::optional<BirthTime>& birth);

// The candidates of a name several cities bear, one a line: "  name, region, country
// (population)", the most populous first, at most `limit` of them and a line saying how many
// more. UTF-8.
std::string CandidateList(const PlaceSearch& search, size_t limit);

// The date and time of birth the querent gave, as a clock reading to look up in a zone.
CivilTime ClockTimeOf(const ChartRecord& chart);

// The time the chart is cast for: the true solar time of the birth, or else the clock time.
ChartTime ChartTimeOf(const ChartRecord& chart, const BirthTime* birth);

}  // namespace horoscope
