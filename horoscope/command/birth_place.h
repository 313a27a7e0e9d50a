// The place of birth as the command line gives it, and the dialogue that reads the clock time
// of the birth at that place: the place asked for when --ask-place says so, a clock time the
// zone skipped asked for again, and the true solar time the chart is then cast for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/compute.h"
#include "command/options.h"
#include "command/querent.h"
#include "common/result.h"
#include "place/birth_time.h"
#include "place/tz_database.h"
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
  // The run's tz database, which the dialogue checks the zone of the city asked for in (the
  // command layer's, SettlePlace's); it outlives the setting.
  TzDatabase* tz = nullptr;
};

struct SettledPlace {
  PlaceSetting setting;
  // When --place named a city that others bear too, the one line that says which was taken,
  // names the others and how to choose one, for standard error (UTF-8); empty otherwise.
  std::string others;
};

// The place the options give, its zone checked in the run's tz database `tz`: a name that
// one city bears, or one far more than the others (FindPlaces' `taken`), is that city; a name
// that no city bears, or several alike (listed), or a narrowing that fits none of its cities
// (saying where the name is known), or an unknown zone is refused with the reason, for exit
// status 64. Reads the tz database only when a place is given.
common::Result<SettledPlace, std::string> SettlePlace(const Options& options, TzDatabase& tz);

// Whether the almanac serves the date a chart would be cast for (a true solar date): the day
// before 1 January 1902 (as a birth in its hour 0 already is) to the end of `lastYear`.
bool InAlmanac(const CivilTime& t, int lastYear);

// After the querent's details: the place of birth (asked for with kAsked, a name several
// cities bear alike answered by a choice from their numbered list), and the clock time of
// `chart` read at it: the birth at its place. A clock time the zone skipped that night, or whose
// true solar date is outside the almanac, is refused with the reason and asked for again. With
// kNone it does nothing and gives no birth. InputEnded when the dialogue stopped first, after
// its message.
common::Result<std::optional<BirthTime>, InputEnded> BirthAtPlace(Input& input, Screen& screen,
                                                                  ChartRecord& chart,
                                                                  const PlaceSetting& setting,
                                                                  YearDigits years);

// The candidates of a name several cities bear, one a line: "  name, region, country
// (population)", the likeliest first, at most `limit` of them and a line saying how many
// more. UTF-8.
std::string CandidateList(const PlaceSearch& search, size_t limit);

// Where the cities of a name are, for a narrowing that fitted none of them (`elsewhere` of
// the search): "Beijing is in China", "Portland is in Oregon, State of Maine and Texas,
// United States". The name is the cities' English one, or `typed` (the name as typed, before
// the comma) where they are called otherwise in English: "Padua is in Italy and Colombia",
// for Padova and Padua. UTF-8.
std::string WhereKnown(std::string_view typed, const std::vector<Place>& elsewhere);

// The date and time of birth the querent gave, as a clock reading to look up in a zone.
CivilTime ClockTimeOf(const ChartRecord& chart);

// The time the chart is cast for: the true solar time of the birth, or else the clock time.
ChartTime ChartTimeOf(const ChartRecord& chart, const BirthTime* birth);

}  // namespace horoscope
