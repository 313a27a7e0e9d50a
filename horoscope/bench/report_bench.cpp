// Each report section written to a memory stream, for charts spread over the whole range of
// births (one in 97). The sign texts and charts are read from the data files, as the program
// reads them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_record.h"
#include "chart/compute.h"
#include "charts.h"
#include "output/chart_forms.h"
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
      std::snprintf(chart.QUERENT_NAME_UTF8, sizeof chart.QUERENT_NAME_UTF8, "Ann");
      chart.QUERENT_SEX = i % 2 ? 'f' : 'm';
      SetBirth(chart, births[i]);
      COMPUTE(chart, MONTHS(AlmanacChoice::kCalendar));
      sample.push_back(chart);
    }
    return sample;
  }();
  return charts;
}

// The sample charts for a querent whose name is in Chinese characters.
const std::vector<ChartRecord>& WideNameCharts() {
  static const std::vector<ChartRecord> charts = [] {
    std::vector<ChartRecord> sample = SampleCharts();
    for (ChartRecord& chart : sample) {
      std::snprintf(chart.QUERENT_NAME, sizeof chart.QUERENT_NAME, "???");
      std::snprintf(chart.QUERENT_NAME_UTF8, sizeof chart.QUERENT_NAME_UTF8, "王小明");
    }
    return sample;
  }();
  return charts;
}

template <typename Section>
void RunSection(benchmark::State& state, Section section, Encoding encoding = Encoding::kCp437) {
  const std::vector<ChartRecord>& charts =
      encoding == Encoding::kUtf8 ? WideNameCharts() : SampleCharts();
  MemoryStream out(encoding);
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

#define SECTION_BENCHMARK(name, call)                                                   \
  void BM_##name(benchmark::State& state) {                                             \
    RunSection(state, [](OutputStream& out, const ChartRecord& chart, Screen& screen) { \
      (void)screen;                                                                     \
      call;                                                                             \
    });                                                                                 \
  }                                                                                     \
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

// The sections that hold the name, built in UTF-8 for a name in Chinese characters and wrapped
// by the columns they take on a terminal (the screen's way), beside the code page 437 runs above.
void BM_ELEMENTPR_Utf8(benchmark::State& state) {
  RunSection(
      state, [](OutputStream& out, const ChartRecord& chart, Screen&) { ELEMENTPR(out, chart); },
      Encoding::kUtf8);
}
BENCHMARK(BM_ELEMENTPR_Utf8);
void BM_ANIMAL_CASES_Utf8(benchmark::State& state) {
  RunSection(
      state,
      [](OutputStream& out, const ChartRecord& chart, Screen& screen) {
        ANIMAL_CASES(out, chart, screen);
      },
      Encoding::kUtf8);
}
BENCHMARK(BM_ANIMAL_CASES_Utf8);
// The forms of --format: the whole chart as text, JSON and HTML.
const ChartIdentity kIdentity{"Ann", "1970-07-20T08:15", "1970-07-20T08:15", false};
SECTION_BENCHMARK(ChartText, out.Write(ChartText(chart, nullptr, screen)));
SECTION_BENCHMARK(ChartJson, out.Write(ChartJson(chart, kIdentity)));
SECTION_BENCHMARK(ChartHtml, out.Write(ChartHtml(chart, kIdentity, screen)));

// A current directory of its own holding `files` other files, none of them a data file, last
// changed an hour ago (a folder in use, not one being filled); the one the program started in
// again at the end.
class CrowdedFolder {
 public:
  explicit CrowdedFolder(int files) : start_(std::filesystem::current_path()) {
    std::string dir = (std::filesystem::temp_directory_path() / "horoscope-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) std::abort();
    dir_ = dir;
    for (int i = 0; i < files; ++i) std::ofstream(dir_ / ("file" + std::to_string(i) + ".txt"));
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, dir_.c_str(), times, 0);
    std::filesystem::current_path(dir_);
  }
  ~CrowdedFolder() {
    std::filesystem::current_path(start_);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path start_, dir_;
};

// The sections that read data files, run in a current directory of 0 or 10,000 other files:
// the data files are in the data directory, so every look-up first misses in the current one.
void BM_SIGNPR_Beside(benchmark::State& state) {
  CrowdedFolder folder(static_cast<int>(state.range(0)));
  RunSection(state, [](OutputStream& out, const ChartRecord& chart, Screen& screen) {
    SIGNPR(out, chart, screen);
  });
}
BENCHMARK(BM_SIGNPR_Beside)->Arg(0)->Arg(10000);

void BM_COMPAT_Beside(benchmark::State& state) {
  CrowdedFolder folder(static_cast<int>(state.range(0)));
  RunSection(state, [](OutputStream& out, const ChartRecord& chart, Screen& screen) {
    COMPAT(out, chart.QUERENT_SEX, chart.YEAR_ANIMAL, screen);
  });
}
BENCHMARK(BM_COMPAT_Beside)->Arg(0)->Arg(10000);

}  // namespace
}  // namespace horoscope::bench
