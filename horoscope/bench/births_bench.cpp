// A table of births charted in one run: 10,000 births (a seeded draw over 1902 to 2099) read
// from memory as CSV and written as JSON Lines or CSV to /dev/null, by the moon and by the
// solar terms, per chart, and with a place of birth in every row; and the chart's JSON alone,
// on one line. The comparison with
// lunar-javascript, whole runs of the program against one node process, is
// births_vs_lunar.py beside this file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "chart/almanac.h"
#include "chart/compute.h"
#include "chart/solar_terms.h"
#include "command/births_run.h"
#include "command/births_table.h"
#include "output/chart_forms.h"
#include "place/tz_database.h"

namespace horoscope::bench {
namespace {

constexpr int kBirths = 10000;

// The births, without places or with one of eight a row. Some of the places had summer time
// in some years (Beijing and Lhasa in 1986-1991, Tokyo 1948-1951, Honolulu in the war); the
// draw of this seed meets no clock time the clocks skipped there.
std::string MakeTable(bool places) {
  constexpr const char* kPlaces[] = {"Lhasa",   "Beijing",  "Tokyo", "Singapore",
                                     "Nairobi", "Honolulu", "Lima",  "\"Urumqi, China\""};
  std::mt19937 draw(36);
  std::string text = places ? "name,sex,born,place\n" : "name,sex,born\n";
  char line[120];
  for (int i = 0; i < kBirths; ++i) {
    const int n =
        std::snprintf(line, sizeof line, "Querent %d,%c,%04d-%02d-%02dT%02d:%02d", i,
                      draw() % 2 ? 'm' : 'f', 1902 + static_cast<int>(draw() % 198),
                      1 + static_cast<int>(draw() % 12), 1 + static_cast<int>(draw() % 28),
                      static_cast<int>(draw() % 24), static_cast<int>(draw() % 60));
    text.append(line, static_cast<size_t>(n));
    if (places) text += std::string(",") + kPlaces[i % 8];
    text += '\n';
  }
  return text;
}

const std::string& Table() {
  static const std::string table = MakeTable(false);
  return table;
}

const std::string& TableWithPlaces() {
  static const std::string table = MakeTable(true);
  return table;
}

ByteSource FromMemory(const std::string& text) {
  return [&text, at = size_t{0}](std::span<char> into) mutable -> common::Result<size_t> {
    const size_t n = std::min(into.size(), text.size() - at);
    std::copy_n(text.data() + at, n, into.data());
    at += n;
    return n;
  };
}

// Args: the form (0 JSON Lines, 1 CSV), and 1 for the solar terms.
void BM_BirthsTable(benchmark::State& state) {
  Options options;
  options.format = state.range(0) == 0 ? ReportForm::kJson : ReportForm::kCsv;
  options.solarTerms = state.range(1) != 0;
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (auto _ : state) {
    BirthsReader table(FromMemory(Table()));
    TzDatabase tz(TzFolder(nullptr));  // as a run makes it
    const auto run = ChartBirths(options, table, null, tz);
    if (!run || run->charted != kBirths) state.SkipWithError("the table was not charted whole");
  }
  ::close(null);
  state.SetItemsProcessed(state.iterations() * kBirths);  // charts a second
}
BENCHMARK(BM_BirthsTable)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The same by the moon with a place in every row: the city found, its zone checked in the tz
// database's list (read once for the run), the clock time read in the zone. Arg: the form.
void BM_BirthsTableWithPlaces(benchmark::State& state) {
  Options options;
  options.format = state.range(0) == 0 ? ReportForm::kJson : ReportForm::kCsv;
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (auto _ : state) {
    BirthsReader table(FromMemory(TableWithPlaces()));
    TzDatabase tz(TzFolder(nullptr));
    const auto run = ChartBirths(options, table, null, tz);
    if (!run || run->charted != kBirths) state.SkipWithError("the table was not charted whole");
  }
  ::close(null);
  state.SetItemsProcessed(state.iterations() * kBirths);
}
BENCHMARK(BM_BirthsTableWithPlaces)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The chart's JSON on one line, by the solar terms (the longest record).
void BM_ChartJsonLine(benchmark::State& state) {
  ChartRecord chart;
  std::snprintf(chart.QUERENT_NAME_UTF8, sizeof chart.QUERENT_NAME_UTF8, "Ann");
  chart.QUERENT_SEX = 'f';
  chart.DOB_DAY = 20;
  chart.DOB_MONTH = 7;
  chart.DOB_YEAR = 70;
  chart.DOB_MIN = 815;
  chart.DOB_HOUR = 8;
  COMPUTE_SOLAR(chart, AlmanacUtcOffset(1970), LateRat::kSameDay, SOLAR_TERMS);
  const ChartIdentity identity{"Ann", "1970-07-20T08:15", "1970-07-20T08:15", false};
  std::string out;
  for (auto _ : state) {
    out.clear();
    AppendChartJsonLine(out, chart, identity);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_ChartJsonLine);

}  // namespace
}  // namespace horoscope::bench
