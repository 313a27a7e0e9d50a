// The chart calculation over every accepted birth at every hour, in date order and shuffled
// (so that nothing profits from one chart being like the one before), for the default range
// 1902-1990 and the four-digit range 1902-2099: COMPUTE, COMPUTE with the day-number line as
// the program runs it, its two halves, the chart by the solar terms with the figures of its
// section beside it, and the almanac look-up against the binary search it replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <string_view>

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/compute.h"
#include "chart/solar_terms.h"
#include "charts.h"
#include "command/day_number.h"
#include "platform/stream.h"

namespace horoscope::bench {

const std::vector<Birth>& AllBirths(int lastYear) {
  static std::map<int, std::vector<Birth>> made;
  std::vector<Birth>& all = made[lastYear];
  if (!all.empty()) return all;
  for (int year = 2; year <= lastYear - 1900; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int length = MONTH_LENGTH[month - 1] + (month == 2 && IsLeapYear(1900 + year) ? 1 : 0);
      for (int day = 1; day <= length; ++day) {
        for (int hour = 0; hour < 24; ++hour) {
          all.push_back({static_cast<int16_t>(day), static_cast<int16_t>(month),
                         static_cast<int16_t>(year), static_cast<int16_t>(hour)});
        }
      }
    }
  }
  return all;
}

const std::vector<Birth>& ShuffledBirths(int lastYear) {
  static std::map<int, std::vector<Birth>> made;
  std::vector<Birth>& shuffled = made[lastYear];
  if (shuffled.empty()) {
    shuffled = AllBirths(lastYear);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(1970));
  }
  return shuffled;
}

void SetBirth(ChartRecord& chart, const Birth& birth) {
  chart.DOB_DAY = birth.day;
  chart.DOB_MONTH = birth.month;
  chart.DOB_YEAR = birth.year;
  chart.DOB_HOUR = birth.hour;
  chart.DOB_MIN = static_cast<int16_t>(birth.hour * 100);
}

namespace {

class DiscardScreen : public Screen {
 public:
  void Write(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
  void Clear() override {}
};

void PerChart(benchmark::State& state, size_t charts) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * charts));
  state.counters["time_per_chart"] = benchmark::Counter(
      static_cast<double>(charts),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arguments: the last year (1990 or 2099) and the order (0 date order, 1 shuffled).
const std::vector<Birth>& Births(const benchmark::State& state) {
  const int lastYear = static_cast<int>(state.range(0));
  return state.range(1) == 0 ? AllBirths(lastYear) : ShuffledBirths(lastYear);
}

void Ranges(benchmark::internal::Benchmark* b) {
  b->ArgNames({"to", "shuffled"});
  for (int lastYear : {1990, 2099}) {
    for (int shuffled : {0, 1}) b->Args({lastYear, shuffled});
  }
  b->Unit(benchmark::kMillisecond);
}

const Almanac& Calendar() { return MONTHS(AlmanacChoice::kCalendar); }

// Runs `step` on one record for every birth of the benchmark's range and order.
template <typename Step>
void OverBirths(benchmark::State& state, Step step) {
  const std::vector<Birth>& births = Births(state);
  ChartRecord chart;
  for (auto _ : state) {
    for (const Birth& birth : births) {
      SetBirth(chart, birth);
      step(chart);
      benchmark::DoNotOptimize(chart);
    }
  }
  PerChart(state, births.size());
}

void BM_Compute(benchmark::State& state) {
  OverBirths(state, [&months = Calendar()](ChartRecord& chart) { COMPUTE(chart, months); });
}
BENCHMARK(BM_Compute)->Apply(Ranges);

// The chart by the solar terms with its hidden stems, ten gods, na yin and luck pillars.
void BM_ComputeSolarTerms(benchmark::State& state) {
  OverBirths(state, [](ChartRecord& chart) {
    COMPUTE_SOLAR(chart, AlmanacUtcOffset(1900 + chart.DOB_YEAR), LateRat::kSameDay, SOLAR_TERMS);
  });
}
BENCHMARK(BM_ComputeSolarTerms)->Apply(Ranges);

// Its pillar half, beside ComputePillars below.
void BM_ComputeSolarPillars(benchmark::State& state) {
  OverBirths(state, [](ChartRecord& chart) {
    ComputeSolarPillars(chart, AlmanacUtcOffset(1900 + chart.DOB_YEAR), LateRat::kSameDay,
                        SOLAR_TERMS);
  });
}
BENCHMARK(BM_ComputeSolarPillars)->Apply(Ranges);

void BM_ComputeWithDayNumberLine(benchmark::State& state) {
  DiscardScreen screen;
  OverBirths(state, [&months = Calendar(), &screen](ChartRecord& chart) {
    ComputeChart(chart, months, screen);
  });
}
BENCHMARK(BM_ComputeWithDayNumberLine)->Apply(Ranges);

void BM_ComputePillars(benchmark::State& state) {
  OverBirths(state, [&months = Calendar()](ChartRecord& chart) { ComputePillars(chart, months); });
}
BENCHMARK(BM_ComputePillars)->Apply(Ranges);

void BM_ComputeWheel(benchmark::State& state) {
  // The wheel from the pillars, which are computed once beforehand, for 1,024 births spread
  // over the range (few enough for the records to stay in the processor's cache).
  const std::vector<Birth>& births = Births(state);
  std::vector<ChartRecord> pillars(1024);
  for (size_t i = 0; i < pillars.size(); ++i) {
    SetBirth(pillars[i], births[i * (births.size() / pillars.size())]);
    ComputePillars(pillars[i], Calendar());
  }
  for (auto _ : state) {
    for (ChartRecord& chart : pillars) {
      ComputeWheel(chart);
      benchmark::DoNotOptimize(chart.AGES);
    }
  }
  PerChart(state, pillars.size());
}
BENCHMARK(BM_ComputeWheel)->Apply(Ranges)->Unit(benchmark::kMicrosecond);

// The almanac look-up over every day number 1902-2099 in shuffled order: the day table, and the
// binary search over the entries it replaced.
int SearchAlmanac(const Almanac& months, int32_t days) {
  int low = 1, high = months.Entries() - 1;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (months.Entry(middle) < days) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

int TableLookUp(const Almanac& months, int32_t days) { return months.MonthCount(days); }

template <int (*Find)(const Almanac&, int32_t)>
void BM_AlmanacLookUp(benchmark::State& state) {
  const Almanac& months = Calendar();
  std::vector<int32_t> days;
  for (int32_t d = 732; d <= 73414; ++d) days.push_back(d);
  std::shuffle(days.begin(), days.end(), std::mt19937(1970));
  for (int32_t d : days) {
    if (Find(months, d) != SearchAlmanac(months, d)) state.SkipWithError("positions differ");
  }
  for (auto _ : state) {
    for (int32_t d : days) benchmark::DoNotOptimize(Find(months, d));
  }
  PerChart(state, days.size());
}
BENCHMARK(BM_AlmanacLookUp<TableLookUp>)->Name("BM_AlmanacDayTable")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlmanacLookUp<SearchAlmanac>)
    ->Name("BM_AlmanacBinarySearch")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace horoscope::bench
