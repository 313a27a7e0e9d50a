// The command menu fed arbitrary input: the querent dialogue, then any commands, filing and
// printing to a file in the scratch directory (the destination is given, so no typed name can
// reach the file system), page files removed before each run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "chart/chart_record.h"
#include "command/menu_flow.h"
#include "fuzz_support.h"
#include "platform/input.h"

using namespace horoscope;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"}) {
    std::remove(page);
  }
  std::unique_ptr<Input> input =
      MakeStringInput(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::FuzzScreen screen;
  input->FlushBeforeRead(&screen);
  ChartRecord chart;
  try {
    const int status = MenuFlow(chart, *input, screen, "printout.prn");
    // Without page files, 2 ends the program with status 2.
    fuzz::Require(status == 0 || status == 2, "exit status 0 or 2");
  } catch (const fuzz::InputEnded&) {
  }
  return 0;
}
