// The place of birth fed arbitrary input: the gazetteer searched for the bytes as a typed name
// (every city found bears that folded name, the most populous first), then the querent dialogue
// with the place asked for, and the chart cast for the true solar time it leads to.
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

  const std::string_view name = bytes.substr(0, std::min(bytes.find(','), bytes.size()));
  const std::string key = FoldPlaceName(name);
  const PlaceSearch search = FindPlaces(bytes);
  for (size_t i = 0; i < search.cities.size(); ++i) {
    fuzz::Require(FoldPlaceName(search.cities[i].name) == key, "a city of the name typed");
    fuzz::Require(i == 0 || search.cities[i - 1].population >= search.cities[i].population,
                  "the most populous first");
    PlaceNameCp437(search.cities[i].name);
  }

  std::unique_ptr<Input> input = MakeStringInput(bytes);
  MemoryScreen screen;
  input->FlushBeforeRead(&screen);
  ChartRecord chart;
  PlaceSetting setting;
  setting.source = PlaceSetting::Source::kAsked;
  std::optional<BirthTime> birth;
  const YearDigits years = size % 2 ? YearDigits::kFour : YearDigits::kTwo;
  if (!QUERENT(*input, screen, chart, years) ||
      !BirthAtPlace(*input, screen, chart, setting, years, birth)) {
    fuzz::Require(input->AtEnd(), "the dialogue stops only at the end of input");
    return 0;
  }
  fuzz::Require(birth.has_value(), "a birth at the place asked for");
  const ChartTime time = ChartTimeOf(chart, &*birth);
  fuzz::Require(time.year >= 1 && time.year <= (years == YearDigits::kFour ? 199 : 90),
                "a chart date the almanac serves");
  COMPUTE(chart, MONTHS(AlmanacChoice::kCalendar), time);
  return 0;
}
