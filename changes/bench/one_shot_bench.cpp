// The one-shot reading of --lines: the hexagrams of the lines, their texts read from the data
// files, and the text and JSON forms, for every one of the 4096 line sets in turn.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <utility>

#include "app/one_shot.h"

namespace changes {
namespace {

std::array<int, 6> LinesNumbered(int n) {
  std::array<int, 6> lines{};
  for (int i = 0; i < 6; ++i) lines[i] = 6 + ((n >> (2 * i)) & 3);
  return lines;
}

template <typename Form>
void RunOneShot(benchmark::State& state, Form form) {
  int n = 0;
  int64_t bytes = 0;
  DataFiles files;
  for (auto _ : state) {
    OneShotReading reading = ReadingOfLines(LinesNumbered(n));
    auto texts = ReadReadingTexts(reading, files);
    if (!texts) {
      state.SkipWithError(OneShotErrorText(texts.error()).c_str());
      return;
    }
    reading.texts = std::move(texts).value();
    const std::string out = form(reading);
    bytes += static_cast<int64_t>(out.size());
    benchmark::DoNotOptimize(out.data());
    n = (n + 1) % 4096;
  }
  state.SetBytesProcessed(bytes);
}

void BM_OneShotText(benchmark::State& state) { RunOneShot(state, ReadingText); }
BENCHMARK(BM_OneShotText);

void BM_OneShotJson(benchmark::State& state) { RunOneShot(state, ReadingJson); }
BENCHMARK(BM_OneShotJson);

}  // namespace
}  // namespace changes
