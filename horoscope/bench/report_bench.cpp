// Each report section written to a memory stream, for charts spread over the whole range of
// births (one in 97). The sign texts and charts are read from the data files, as the program
// reads them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "chart/chart_record.h"
#include "chart/compute.h"
#include "charts.h"
#include "platform/stream.h"
#include "report/compat.h"
#include "report/date.h"
#include "report/interp.h"
#include "report/pillar.h"
#include "report/sign.h"
#include "report/stem.h"
#include "report/wheel.h"

namespace horoscope::bench {
namespace {

class DiscardScreen : public Screen {
 public:
  void Write(std::string_view) override {}
  void Clear() override {}
};

const std::vector<ChartRecord>& SampleCharts() {
  static const std::vector<ChartRecord> charts = [] {
    std::vector<ChartRecord> sample;
    const std::vector<Birth>& births = AllBirths();
    for (size_t i = 0; i < births.size(); i += 97) {
      ChartRecord chart;
      std::snprintf(chart.QUERENT_NAME, sizeof chart.QUERENT_NAME, "Ann");
      chart.QUERENT_SEX = i % 2 ? 'f' : 'm';
      SetBirth(chart, births[i]);
      COMPUTE(chart, CALENDAR_MONTHS);
      sample.push_back(chart);
    }
    return sample;
  }();
  return charts;
}

template <typename Section>
void RunSection(benchmark::State& state, Section section) {
  const std::vector<ChartRecord>& charts = SampleCharts();
  MemoryStream out;
  DiscardScreen screen;
  size_t next = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    out.Reset();
    section(out, charts[next], screen);
    bytes += static_cast<int64_t>(out.Text().size());
    benchmark::DoNotOptimize(out.Text().data());
    if (++next == charts.size()) next = 0;
  }
  state.SetBytesProcessed(bytes);
  state.counters["bytes_per_section"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

#define SECTION_BENCHMARK(name, call)                                                 \
  void BM_##name(benchmark::State& state) {                                           \
    RunSection(state, [](OutputStream& out, const ChartRecord& chart, Screen& screen) { \
      (void)screen;                                                                   \
      call;                                                                           \
    });                                                                               \
  }                                                                                   \
  BENCHMARK(BM_##name)

SECTION_BENCHMARK(DATEPR, DATEPR(out, chart));
SECTION_BENCHMARK(PILLARPR, PILLARPR(out, chart));
SECTION_BENCHMARK(ELEMPILLARS, ELEMPILLARS(out, chart));
SECTION_BENCHMARK(INTERPILLARS, INTERPILLARS(out, chart));
SECTION_BENCHMARK(CYCLE, CYCLE(out, chart, chart.AGES));
SECTION_BENCHMARK(ELEMENTPR, ELEMENTPR(out, chart));
SECTION_BENCHMARK(SIGNPR, SIGNPR(out, chart, screen));
SECTION_BENCHMARK(ANIMAL_CASES, ANIMAL_CASES(out, chart, screen));
SECTION_BENCHMARK(COMPAT, COMPAT(out, chart.QUERENT_SEX, chart.YEAR_ANIMAL, screen));

}  // namespace
}  // namespace horoscope::bench
