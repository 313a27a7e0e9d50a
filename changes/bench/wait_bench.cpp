// What the program costs while it waits for a key: `changes` runs on a pseudo-terminal of 80 x
// 25, is led to the cast by each method, and its processor time (user and system, read from
// its CPU clock) is measured over one second of waiting for the first line's key, and over one
// second at the main menu for comparison. The counter cpu_s_per_s is processor seconds per
// second of waiting.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace changes {
namespace {

using namespace std::chrono_literals;

// The program on the master side of a pseudo-terminal.
class ProgramOnPty {
 public:
  explicit ProgramOnPty(const char* method) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm", 1);
      execl(CHANGES_BENCH_PROGRAM, CHANGES_BENCH_PROGRAM, "--cast", method,
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ProgramOnPty() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  bool Started() const { return pid_ > 0; }

  // Reads the program's output until `text` has come (true) or five seconds have passed.
  bool WaitFor(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (output_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd in{master_, POLLIN, 0};
      if (poll(&in, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      output_.append(buffer, static_cast<std::size_t>(n));
    }
    output_.clear();
    return true;
  }
  void Type(std::string_view keys) {
    [[maybe_unused]] const ssize_t n = write(master_, keys.data(), keys.size());
  }

  // Processor seconds the program used while `wait` passed.
  double CpuSecondsOver(std::chrono::nanoseconds wait) const {
    clockid_t clock;
    if (clock_getcpuclockid(pid_, &clock) != 0) return -1;
    timespec before{}, after{};
    clock_gettime(clock, &before);
    std::this_thread::sleep_for(wait);
    clock_gettime(clock, &after);
    return static_cast<double>(after.tv_sec - before.tv_sec) +
           static_cast<double>(after.tv_nsec - before.tv_nsec) * 1e-9;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

// range(0): 0 the main menu, 1 keys, 2 coins, 3 yarrow.
void BM_WaitingForAKey(benchmark::State& state) {
  static const char* const kMethods[] = {"keys", "keys", "coins", "yarrow"};
  const bool atTheCast = state.range(0) > 0;
  double cpu = 0;
  int waits = 0;
  for (auto _ : state) {
    ProgramOnPty program(kMethods[state.range(0)]);
    if (!program.Started() || !program.WaitFor("(Y/N)")) {
      state.SkipWithError("the program did not start on the pseudo-terminal");
      return;
    }
    program.Type("n\r");
    if (!program.WaitFor("Select an Option")) {
      state.SkipWithError("no main menu");
      return;
    }
    if (atTheCast) {
      program.Type("2\r");
      program.WaitFor("(Y/N)");
      program.Type("n\r");
      if (!program.WaitFor("select a Line")) {
        state.SkipWithError("no cast prompt");
        return;
      }
    }
    cpu += program.CpuSecondsOver(1s);
    ++waits;
  }
  state.counters["cpu_s_per_s"] = waits > 0 ? cpu / waits : 0;
  state.SetLabel(atTheCast ? std::string("cast by ") + kMethods[state.range(0)] : "main menu");
}
BENCHMARK(BM_WaitingForAKey)
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace changes
