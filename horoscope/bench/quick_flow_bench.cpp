// The whole quick flow, as a user runs it: the program started afresh for each run, its
// answers piped in, in a current directory that holds 0, 10,000 or 100,000 other files. The
// data-file look-ups must not grow with the folder, so the three figures should be alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace horoscope::bench {
namespace {

namespace fs = std::filesystem;

constexpr char kAnswers[] = "Ann\nf\n20/7/70\n0815\nkkkkk";

// A folder of `count` empty files, made for the benchmark and removed after it.
class CrowdedFolder {
 public:
  explicit CrowdedFolder(long count)
      : dir_(fs::temp_directory_path() /
             ("horoscope-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "crowd");
    for (long i = 0; i < count; ++i) {
      const std::string name = (dir_ / "crowd" / ("file" + std::to_string(i) + ".txt")).string();
      ::close(::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    }
    std::ofstream(dir_ / "answers", std::ios::binary) << kAnswers;
    // The new files' inodes written out first, so that their write-back does not slow the runs.
    ::sync();
  }
  ~CrowdedFolder() { fs::remove_all(dir_); }
  fs::path Crowd() const { return dir_ / "crowd"; }
  fs::path Answers() const { return dir_ / "answers"; }

 private:
  fs::path dir_;
};

// Runs the program once in the current directory; false when it does not end with status 0.
bool RunQuickFlow(const fs::path& answers) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, answers.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char program[] = HOROSCOPE_BENCH_PROGRAM;
  char* argv[] = {program, nullptr};
  pid_t child = -1;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_QuickFlowBesideFiles(benchmark::State& state) {
  const CrowdedFolder folder(state.range(0));
  const fs::path previous = fs::current_path();
  fs::current_path(folder.Crowd());
  for (auto _ : state) {
    if (!RunQuickFlow(folder.Answers())) {
      state.SkipWithError("the quick flow did not end with status 0");
      break;
    }
  }
  fs::current_path(previous);
}
BENCHMARK(BM_QuickFlowBesideFiles)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace horoscope::bench
