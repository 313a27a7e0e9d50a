// The chart calculation over all 780,168 accepted births: COMPUTE as the program runs it (with
// the day-number line written to a screen that discards it), its two halves, and the parts of
// the first half on their own (the almanac search, the day-number line).
#include <benchmark/benchmark.h>

#include <string_view>

#include "chart/chart_record.h"
#include "chart/compute.h"
#include "charts.h"
#include "command/day_number.h"
#include "platform/stream.h"

namespace horoscope::bench {

const std::vector<Birth>& AllBirths() {
  static const std::vector<Birth> births = [] {
    std::vector<Birth> all;
    for (int year = 2; year <= 90; ++year) {
      for (int month = 1; month <= 12; ++month) {
        const int length = MONTH_LENGTH[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
        for (int day = 1; day <= length; ++day) {
          for (int hour = 0; hour < 24; ++hour) {
            all.push_back({static_cast<int16_t>(day), static_cast<int16_t>(month),
                           static_cast<int16_t>(year), static_cast<int16_t>(hour)});
          }
        }
      }
    }
    return all;
  }();
  return births;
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

void BM_ComputeAllCharts(benchmark::State& state) {
  const std::vector<Birth>& births = AllBirths();
  DiscardScreen screen;
  ChartRecord chart;
  for (auto _ : state) {
    for (const Birth& birth : births) {
      SetBirth(chart, birth);
      ComputeChart(chart, CALENDAR_MONTHS, screen);
      benchmark::DoNotOptimize(chart.AGES);
    }
  }
  PerChart(state, births.size());
}
BENCHMARK(BM_ComputeAllCharts)->Unit(benchmark::kMillisecond);

void BM_ComputePillarsAllCharts(benchmark::State& state) {
  const std::vector<Birth>& births = AllBirths();
  ChartRecord chart;
  for (auto _ : state) {
    for (const Birth& birth : births) {
      SetBirth(chart, birth);
      ComputePillars(chart, CALENDAR_MONTHS);
      benchmark::DoNotOptimize(chart.Q);
    }
  }
  PerChart(state, births.size());
}
BENCHMARK(BM_ComputePillarsAllCharts)->Unit(benchmark::kMillisecond);

void BM_ComputeWheelAllCharts(benchmark::State& state) {
  // The wheel from the pillars, which are computed once beforehand.
  const std::vector<Birth>& births = AllBirths();
  std::vector<ChartRecord> pillars(births.size() / 24);
  for (size_t i = 0; i < pillars.size(); ++i) {
    SetBirth(pillars[i], births[i * 24 + 13]);
    ComputePillars(pillars[i], CALENDAR_MONTHS);
  }
  for (auto _ : state) {
    for (ChartRecord& chart : pillars) {
      ComputeWheel(chart);
      benchmark::DoNotOptimize(chart.AGES);
    }
  }
  PerChart(state, pillars.size());
}
BENCHMARK(BM_ComputeWheelAllCharts)->Unit(benchmark::kMillisecond);

// The day-number line alone, as the program writes it after COMPUTE.
void BM_DayNumberLine(benchmark::State& state) {
  DiscardScreen screen;
  ChartRecord chart;
  chart.DAYS_DATE = 731;
  for (auto _ : state) {
    DAYNUMBERPR(screen, chart);
    chart.DAYS_DATE = chart.DAYS_DATE == 33238 ? 731 : chart.DAYS_DATE + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DayNumberLine);

// The almanac search over every accepted day number: the first entry not below it, found by
// scanning from the start (as COMPUTE does) and by binary search (the same position).
int ScanAlmanac(const Almanac& months, int32_t days) {
  int count = 1;
  while (count < 1199 && months[count / 12][count % 12] < days) ++count;
  return count;
}

int SearchAlmanac(const Almanac& months, int32_t days) {
  int low = 1, high = 1199;  // the answer lies in [low, high]
  while (low < high) {
    const int middle = (low + high) / 2;
    if (months[middle / 12][middle % 12] < days) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

template <int (*Find)(const Almanac&, int32_t)>
void BM_AlmanacSearch(benchmark::State& state) {
  const Almanac& months = CALENDAR_MONTHS;
  for (int32_t days = 731; days <= 33238; ++days) {
    if (Find(months, days) != ScanAlmanac(months, days)) state.SkipWithError("positions differ");
  }
  for (auto _ : state) {
    for (int32_t days = 731; days <= 33238; ++days) benchmark::DoNotOptimize(Find(months, days));
  }
  PerChart(state, 33238 - 731 + 1);
}
BENCHMARK(BM_AlmanacSearch<ScanAlmanac>)->Name("BM_AlmanacScan")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlmanacSearch<SearchAlmanac>)
    ->Name("BM_AlmanacBinarySearch")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace horoscope::bench
