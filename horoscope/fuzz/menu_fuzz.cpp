// The command menu fed arbitrary input: the querent dialogue, then any commands, filing and
// printing to a file in the scratch directory (the destination is given, so no typed name can
// reach the file system), page files removed before each run; by the moon and by the solar
// terms.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "chart/chart_record.h"
#include "command/exit_status.h"
#include "command/menu_flow.h"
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
    for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp", "page5.tmp"}) {
      std::remove(page);
    }
    std::unique_ptr<Input> input =
        MakeStringInput(std::string_view(reinterpret_cast<const char*>(data), size));
    MemoryScreen screen;
    input->FlushBeforeRead(&screen);
    ChartRecord chart;
    FlowSettings settings;
    settings.menu = true;
    settings.destination = "printout.prn";
    settings.rule = rule;
    const int status = MenuFlow(chart, *input, screen, settings);
    // Without page files, 2 ends the program with status 2.
    fuzz::Require(status == kExitOk || status == kExitCannotOpen ||
                      (status == kExitInputEnded && input->AtEnd()),
                  "exit status 0 or 2, or 1 at the end of input");
  }
  return 0;
}
