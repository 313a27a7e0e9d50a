// The whole quick flow fed arbitrary input: the querent dialogue, the chart and its screens
// with the key presses between them; by the moon and by the solar terms.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chart/chart_record.h"
#include "command/exit_status.h"
#include "command/quick_flow.h"
#include "fuzz_support.h"
#include "platform/input.h"
#include "testing/memory_screen.h"
#include "testing/string_input.h"

using namespace horoscope;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const LateRat lateRat = size % 2 == 0 ? LateRat::kSameDay : LateRat::kNextDay;
  for (const ChartRule rule : {ChartRule{}, ChartRule{true, lateRat}}) {
    std::unique_ptr<Input> input =
        MakeStringInput(std::string_view(reinterpret_cast<const char*>(data), size));
    MemoryScreen screen;
    input->FlushBeforeRead(&screen);
    ChartRecord chart;
    FlowSettings settings;
    settings.rule = rule;
    const int status = QuickFlow(chart, *input, screen, settings);
    fuzz::Require(status == kExitOk || (status == kExitInputEnded && input->AtEnd()),
                  "quick flow ends with status 0, or 1 at the end of input");
  }
  return 0;
}
