// The renderer over the screens of a whole recorded consultation (typed lines, every reading
// view, a comment, saving and printing, the exit), as the program presents them before each
// wait: bytes sent per screen change and time per frame; then a change of one row and a full
// redraw for comparison. Where ncurses is at hand the same frames are drawn through it as well
// (xterm-256color), and the bytes of both are printed side by side before the benchmarks run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_changes.h"
#include "model/reading_record.h"
#include "common/cp437.h"
#include "platform/renderer.h"
#include "testing/headless_backend.h"
#include "testing/headless_console.h"
#include "testing/recording_printer.h"

namespace changes {
namespace {

constexpr const char* kConsultation =
    "n\r"                           // no colour monitor
    "4\r"                           // input a gram
    "y\r"                           // record it
    "Shall I move to the coast?\r"  // the question
    "6\r8\r7\r9\r9\r7\r"            // the six lines, bottom up
    "2\r3\r4\r1\r"                  // every view of the reading
    "7\r"                           // leave the options bar
    "It looks promising.\r\r"       // a comment
    "COAST\r"                       // save
    "y\r";                          // print (the top-of-page pause and the exit follow)

// Keeps a copy of every frame the program presents.
struct FrameRecorder : HeadlessBackend {
  void Present(const ScreenFrame& frame) override {
    HeadlessBackend::Present(frame);
    frames.push_back(frame);
  }
  std::vector<ScreenFrame> frames;
};

const std::vector<ScreenFrame>& ConsultationFrames() {
  static const std::vector<ScreenFrame> frames = [] {
    const std::filesystem::path start = std::filesystem::current_path();
    std::string dir = (std::filesystem::temp_directory_path() / "changes-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) std::abort();
    std::filesystem::current_path(dir);
    RecordingPrinter printer;
    FrameRecorder recorder;
    {
      HeadlessConsole console;  // its console, shown on the recorder, for the screen on failure
      console.con.SetBackend(recorder);
      ReadingRecord reading;
      recorder.Type(kConsultation);
      // The pause empties the keyboard first: its key and the exit arrive after it waits.
      recorder.AddKey(' ', 1);
      recorder.AddKey('8', 1);
      recorder.AddKey('\r');
      try {
        if (!RunChanges(console.con, reading, AppSettings{&printer, nullptr})) std::abort();
      } catch (const HeadlessBackend::ScriptEnded&) {
        std::fprintf(stderr, "the consultation script ended early; the screen:\n%s\n",
                     console.Dump().c_str());
        recorder.frames.clear();
      }
    }
    std::filesystem::current_path(start);
    std::filesystem::remove_all(dir);
    return recorder.frames;
  }();
  return frames;
}

#if CHANGES_BENCH_NCURSES
// The bytes ncurses writes for each frame (empty when it cannot start); defined at the end of
// this file.
std::vector<std::size_t> NcursesBytesPerFrame(const std::vector<ScreenFrame>& frames);
#endif

// The bytes our renderer sends for each frame, from a fresh start.
std::vector<std::size_t> RendererBytesPerFrame(const std::vector<ScreenFrame>& frames) {
  std::vector<std::size_t> bytes;
  Renderer renderer;
  for (const ScreenFrame& frame : frames) bytes.push_back(renderer.Render(frame).size());
  return bytes;
}

struct ByteTotals {
  std::size_t total = 0, first = 0, later = 0, changes = 0;
  double PerLaterChange() const {
    return changes > 1 ? static_cast<double>(later) / static_cast<double>(changes - 1) : 0;
  }
};

// Totals over the frames that sent anything; the first of them is the first screen.
ByteTotals Totals(const std::vector<std::size_t>& bytes) {
  ByteTotals totals;
  for (std::size_t n : bytes) {
    if (n == 0) continue;
    if (totals.changes++ == 0) {
      totals.first = n;
    } else {
      totals.later += n;
    }
    totals.total += n;
  }
  return totals;
}

// Our bytes and ncurses's for every frame of the consultation, and the sums.
void PrintByteComparison(std::FILE* to) {
  const std::vector<ScreenFrame>& frames = ConsultationFrames();
  const std::vector<std::size_t> ours = RendererBytesPerFrame(frames);
  const ByteTotals our = Totals(ours);
#if CHANGES_BENCH_NCURSES
  const std::vector<std::size_t> theirs = NcursesBytesPerFrame(frames);
#else
  const std::vector<std::size_t> theirs;
#endif
  if (theirs.size() != frames.size()) {
    std::fprintf(to,
                 "bytes for %zu frames: ours %zu, first screen %zu, %.1f per later change "
                 "(no ncurses to compare with)\n",
                 frames.size(), our.total, our.first, our.PerLaterChange());
    return;
  }
  const ByteTotals their = Totals(theirs);
  std::fprintf(to, "bytes per frame, ours / ncurses (xterm-256color):\n");
  for (std::size_t i = 0; i < frames.size(); ++i) {
    std::fprintf(to, "  %3zu: %5zu / %-5zu%s", i + 1, ours[i], theirs[i], i % 5 == 4 ? "\n" : "");
  }
  if (frames.size() % 5 != 0) std::fprintf(to, "\n");
  std::fprintf(to, "bytes for %zu frames: ours %zu, ncurses %zu, ratio %.3f\n", frames.size(),
               our.total, their.total,
               static_cast<double>(our.total) / static_cast<double>(their.total));
  std::fprintf(to, "first screen: ours %zu, ncurses %zu\n", our.first, their.first);
  std::fprintf(to, "per later change: ours %.1f (%zu changes), ncurses %.1f (%zu changes)\n",
               our.PerLaterChange(), our.changes - 1, their.PerLaterChange(), their.changes - 1);
}

// The consultation's frame with the most characters on it.
ScreenFrame FullestFrame() {
  const std::vector<ScreenFrame>& frames = ConsultationFrames();
  ScreenFrame fullest;
  int most = -1;
  for (const ScreenFrame& frame : frames) {
    int count = 0;
    for (const Cell& cell : frame.cells) count += cell.ch != ' ' ? 1 : 0;
    if (count > most) {
      most = count;
      fullest = frame;
    }
  }
  return fullest;
}

void BM_RenderConsultation(benchmark::State& state) {
  const std::vector<ScreenFrame>& frames = ConsultationFrames();
  if (frames.size() < 10) state.SkipWithError("the consultation did not run its course");
  size_t bytes = 0, changes = 0, first = 0;
  for (auto _ : state) {
    Renderer renderer;
    bytes = changes = 0;
    for (const ScreenFrame& frame : frames) {
      const std::string out = renderer.Render(frame);
      if (!out.empty()) {
        if (changes == 0) first = out.size();
        ++changes;
        bytes += out.size();
      }
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["changes"] = static_cast<double>(changes);
  state.counters["first_frame_bytes"] = static_cast<double>(first);
  state.counters["bytes_per_change"] =
      changes > 1 ? static_cast<double>(bytes - first) / static_cast<double>(changes - 1) : 0;
  state.counters["time_per_frame"] = benchmark::Counter(
      static_cast<double>(frames.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderConsultation)->Unit(benchmark::kMicrosecond);

// The fullest screen of the consultation, then the same screen with one row of 80 cells changed
// (new characters, same colour), back and forth.
void BM_RenderOneRowChange(benchmark::State& state) {
  const ScreenFrame a = FullestFrame();
  ScreenFrame b = a;
  for (int column = 1; column <= kScreenColumns; ++column) {
    Cell& cell = b.At(column, 12);
    cell.ch = static_cast<std::uint8_t>(cell.ch == 'x' ? 'y' : 'x');
  }
  Renderer renderer;
  renderer.Render(a);
  size_t bytes = 0;
  bool toB = true;
  for (auto _ : state) {
    const std::string out = renderer.Render(toB ? b : a);
    bytes = out.size();
    toB = !toB;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_change"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderOneRowChange);

// The same screen drawn in full, as after a start, a resize or a resume.
void BM_RenderFullRedraw(benchmark::State& state) {
  const ScreenFrame frame = FullestFrame();
  Renderer renderer;
  size_t bytes = 0;
  for (auto _ : state) {
    renderer.Invalidate();
    const std::string out = renderer.Render(frame);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderFullRedraw);

}  // namespace
}  // namespace changes

int main(int argc, char** argv) {
  setenv("CHANGES_DATA", CHANGES_BENCH_DATA_DIR, 0);
  // The byte comparison goes with the console table; beside JSON or CSV it goes to stderr.
  std::FILE* comparison = stdout;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--benchmark_format=") && arg != "--benchmark_format=console") {
      comparison = stderr;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  changes::PrintByteComparison(comparison);
  std::fflush(comparison);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#if CHANGES_BENCH_NCURSES
// The ncurses side comes last: curses.h defines macros (clear, move, erase, refresh) that would
// change the code above.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace changes {
namespace {

// What can be read from the pipe now.
std::size_t DrainPipe(int fd) {
  std::size_t total = 0;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return total;
    total += static_cast<std::size_t>(n);
  }
}

// Sets an environment variable for a while and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The frames drawn by ncurses onto a pipe, as an 80 x 25 xterm-256color: each PC attribute a
// colour pair (PC colours in ANSI order, the bright ones as colours 8-15) and A_BLINK, each
// character its Unicode form, the cursor placed and shown as the frame has it, one doupdate
// per frame. ncurses sends its setup of the terminal (alternate screen, scroll region,
// colours) with the first update: it counts in the first screen.
std::vector<std::size_t> NcursesBytesPerFrame(const std::vector<ScreenFrame>& frames) {
  static constexpr short kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  std::vector<std::size_t> bytes;
  int fds[2];
  if (pipe(fds) != 0) return bytes;
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  FILE* out = fdopen(fds[1], "w");
  FILE* in = std::fopen("/dev/null", "r");
  const std::string oldLocale = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  {
    ScopedEnv lines("LINES", "25");
    ScopedEnv columns("COLUMNS", "80");
    SCREEN* screen = out && in ? newterm("xterm-256color", out, in) : nullptr;
    if (screen != nullptr) {
      set_term(screen);
      nonl();         // the program's terminal is raw: a line feed only moves down
      typeahead(-1);  // /dev/null always reads: no waiting for keys between updates
      start_color();
      for (int attr = 0; attr < 128; ++attr) {
        init_pair(static_cast<short>(1 + attr), kAnsi[attr & 0x0F], kAnsi[(attr >> 4) & 7]);
      }
      std::fflush(out);
      DrainPipe(fds[0]);
      int cursorShown = -1;
      for (const ScreenFrame& frame : frames) {
        for (int row = 1; row <= kScreenRows; ++row) {
          cchar_t line[kScreenColumns];
          for (int column = 1; column <= kScreenColumns; ++column) {
            const Cell& cell = frame.At(column, row);
            const wchar_t text[2] = {static_cast<wchar_t>(common::Cp437Glyph(cell.ch)), 0};
            setcchar(&line[column - 1], text, (cell.attr & 0x80) ? A_BLINK : A_NORMAL,
                     static_cast<short>(1 + (cell.attr & 0x7F)), nullptr);
          }
          mvwadd_wchnstr(stdscr, row - 1, 0, line, kScreenColumns);
        }
        if (cursorShown != (frame.cursorVisible ? 1 : 0)) {
          cursorShown = frame.cursorVisible ? 1 : 0;
          curs_set(cursorShown);
        }
        wmove(stdscr, frame.cursorRow - 1, frame.cursorColumn - 1);
        wnoutrefresh(stdscr);
        doupdate();
        std::fflush(out);
        bytes.push_back(DrainPipe(fds[0]));
      }
      endwin();
      std::fflush(out);
      DrainPipe(fds[0]);
      delscreen(screen);
    }
  }
  std::setlocale(LC_CTYPE, oldLocale.c_str());
  if (out) std::fclose(out);
  if (in) std::fclose(in);
  close(fds[0]);
  return bytes;
}

}  // namespace
}  // namespace changes
#endif
