// The place of birth fed arbitrary input: the gazetteer searched for the bytes as a typed name
// (the cities found in their order, a city taken only when its name means it), then the
// querent dialogue with the place asked for, and the chart cast for the true solar time it
// leads to.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chart/chart_record.h"
#include "chart/compute.h"
#include "command/birth_place.h"
#include "command/querent.h"
#include "fuzz_support.h"
#include "place/gazetteer.h"
#include "platform/input.h"
#include "testing/memory_screen.h"
#include "testing/string_input.h"

using namespace horoscope;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const PlaceSearch search = FindPlaces(bytes);
  fuzz::Require(search.cities.empty() || search.elsewhere.empty(),
                "cities found, or where the name is known, not both");
  fuzz::Require(!search.taken || !search.cities.empty(), "a city taken is one found");
  fuzz::Require(search.cities.size() != 1 || search.taken, "the only city is taken");
  for (size_t i = 0; i < search.cities.size(); ++i) {
    const Place& city = search.cities[i];
    // The zones' cities of unknown population first, then the most populous first.
    fuzz::Require(i == 0 || !city.populationKnown || !search.cities[i - 1].populationKnown ||
                      search.cities[i - 1].population >= city.population,
                  "the likeliest first");
    fuzz::Require(city.populationKnown || i == 0 || !search.cities[i - 1].populationKnown,
                  "a zone's city above its namesakes");
    PlaceNameCp437(city.name);
  }
  if (search.taken && search.cities.size() > 1 && search.cities[0].populationKnown) {
    fuzz::Require(search.cities[0].population >= 5ULL * search.cities[1].population,
                  "taken among others only with five times the people of the next");
  }

  std::unique_ptr<Input> input = MakeStringInput(bytes);
  MemoryScreen screen;
  input->FlushBeforeRead(&screen);
  ChartRecord chart;
  PlaceSetting setting;
  setting.source = PlaceSetting::Source::kAsked;
  TzDatabase tz(TzFolder(nullptr));
  setting.tz = &tz;
  const YearDigits years = size % 2 ? YearDigits::kFour : YearDigits::kTwo;
  common::Result<std::optional<BirthTime>, InputEnded> birth = InputEnded{};
  if (QUERENT(*input, screen, chart, years)) {
    birth = BirthAtPlace(*input, screen, chart, setting, years);
  }
  if (!birth) {
    fuzz::Require(input->AtEnd(), "the dialogue stops only at the end of input");
    return 0;
  }
  fuzz::Require(birth->has_value(), "a birth at the place asked for");
  const ChartTime time = ChartTimeOf(chart, &**birth);
  fuzz::Require(time.year >= 1 && time.year <= (years == YearDigits::kFour ? 199 : 90),
                "a chart date the almanac serves");
  COMPUTE(chart, MONTHS(AlmanacChoice::kCalendar), time);
  return 0;
}
