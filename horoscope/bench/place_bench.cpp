// The cost of a place of birth: the gazetteer's search, the equation of time, a clock time
// read in a zone already loaded; the first zone of a run (the tz database's list of zones and
// the zone's file), in a fresh process each time; and whole runs of the program with and
// without a place, with the processor time they take (user and system, of the child).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "place/birth_time.h"
#include "place/gazetteer.h"
#include "place/solar_time.h"
#include "place/tz_database.h"

extern char** environ;

namespace horoscope::bench {
namespace {

void BM_FindPlace(benchmark::State& state) {
  const char* names[] = {
      "Lhasa",       "London, Canada",           "Springfield", "new york", "Urumqi",
      "Narnia",      "\xE5\x8C\x97\xE4\xBA\xAC",  // 北京
      "Portland, OR"};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindPlaces(names[i++ % 8]));
  }
}
BENCHMARK(BM_FindPlace);

void BM_EquationOfTime(benchmark::State& state) {
  int64_t t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EquationOfTime(t));
    t += 3607;
  }
}
BENCHMARK(BM_EquationOfTime);

// Every hour of 1988 in Beijing, its zone loaded before the clock starts.
void BM_ResolveBirthTimeZoneLoaded(benchmark::State& state) {
  const Place beijing = FindPlaces("Beijing").cities.front();
  benchmark::DoNotOptimize(ResolveBirthTime(beijing, {1988, 1, 1, 0, 0, 0}));
  int hour = 0;
  for (auto _ : state) {
    const CivilTime clock{1988, 1 + hour / 720 % 12, 1 + hour / 24 % 28, hour % 24, 15, 0};
    benchmark::DoNotOptimize(ResolveBirthTime(beijing, clock));
    ++hour;
  }
}
BENCHMARK(BM_ResolveBirthTimeZoneLoaded);

// The tz database's list read and indexed, as at the first zone of a run, then a zone checked
// in it (Arg 0); or only the check, the list already read, as at every later row of a table of
// births (Arg 1).
void BM_CheckZone(benchmark::State& state) {
  const bool first = state.range(0) == 0;
  TzDatabase kept(TzFolder(nullptr));
  benchmark::DoNotOptimize(kept.CheckZone("Asia/Shanghai"));
  for (auto _ : state) {
    if (first) {
      TzDatabase tz(TzFolder(nullptr));
      benchmark::DoNotOptimize(tz.CheckZone("Asia/Shanghai"));
    } else {
      benchmark::DoNotOptimize(kept.CheckZone("Asia/Shanghai"));
    }
  }
}
BENCHMARK(BM_CheckZone)->Arg(0)->Arg(1);

// A child process that, with Arg(1), finds a city, checks its zone in the tz database's list
// and reads one birth there: the first use of the gazetteer and the tz database in its life.
// With Arg(0) it ends at once; the difference is the first place's cost.
void BM_FirstZoneOfARun(benchmark::State& state) {
  const bool resolve = state.range(0) != 0;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) {
      if (resolve) {
        const PlaceSearch lhasa = FindPlaces("Lhasa");
        TzDatabase tz(TzFolder(nullptr));
        const bool known = bool(tz.CheckZone(lhasa.cities.front().zone));
        const bool read = bool(ResolveBirthTime(lhasa.cities.front(), {1980, 1, 20, 8, 15, 0}));
        _exit(known && read ? 0 : 1);
      }
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("child failed");
  }
}
BENCHMARK(BM_FirstZoneOfARun)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole program through the quick flow with answers from a file and its screens to
// /dev/null: without a place (Arg 0), with --place Lhasa (1), with --ask-place (2), with
// --place London, taken among the others of its name (3).
void BM_ProgramRun(benchmark::State& state) {
  char answers[] = "/tmp/horoscope-bench-XXXXXX";
  const int fd = mkstemp(answers);
  const bool asks = state.range(0) == 2;
  const std::string text =
      std::string("Ann\nf\n20/1/80\n0815\n") + (asks ? "Lhasa\n" : "") + "kkkkkk";
  if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    state.SkipWithError("cannot write the answers");
    return;
  }
  close(fd);
  std::vector<std::string> args = {HOROSCOPE_BENCH_PROGRAM};
  if (state.range(0) == 1) args.insert(args.end(), {"--place", "Lhasa"});
  if (state.range(0) == 3) args.insert(args.end(), {"--place", "London"});
  if (asks) args.push_back("--ask-place");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double cpu = 0;
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, answers, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    cpu += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("run failed");
  }
  // The child's processor time, user and system, a run.
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
  unlink(answers);
}
BENCHMARK(BM_ProgramRun)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace horoscope::bench
