// The benchmarks read the sign texts and charts of the build unless $HOROSCOPE_DATA names
// another data directory.
#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("HOROSCOPE_DATA", HOROSCOPE_BENCH_DATA_DIR, 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
