// The whole quick flow fed arbitrary input: the querent dialogue, the chart and its screens
// with the key presses between them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chart/chart_record.h"
#include "command/quick_flow.h"
#include "fuzz_support.h"
#include "platform/input.h"

using namespace horoscope;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Input> input =
      MakeStringInput(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::FuzzScreen screen;
  input->FlushBeforeRead(&screen);
  ChartRecord chart;
  try {
    fuzz::Require(QuickFlow(chart, *input, screen, "") == 0, "quick flow ends with status 0");
  } catch (const fuzz::InputEnded&) {
  }
  return 0;
}
