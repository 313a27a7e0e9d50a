// The renderer over the screens of a whole recorded consultation (typed lines, every reading
// view, a comment, saving and printing, the exit), as the program presents them before each
// wait: bytes sent per screen change and time per frame; then a change of one row and a full
// redraw for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_changes.h"
#include "platform/headless_backend.h"
#include "platform/renderer.h"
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
      HeadlessConsole console;
      recorder.Type(kConsultation);
      // The pause empties the keyboard first: its key and the exit arrive after it waits.
      recorder.AddKey(' ', 1);
      recorder.AddKey('8', 1);
      recorder.AddKey('\r');
      try {
        RunChanges(recorder, AppSettings{&printer, nullptr});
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
  state.counters["time_per_frame"] =
      benchmark::Counter(static_cast<double>(frames.size()),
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
