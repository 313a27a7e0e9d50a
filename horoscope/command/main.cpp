// Entry point of horoscope: reads the command line, sets up the screen and the keyboard, and
// hands over to MAIN.
#include <cstdio>

#include "command/exit_status.h"
#include "command/options.h"
#include "command/start.h"
#include "common/posix_io.h"
#include "platform/input.h"
#include "platform/stream.h"

int main(int argc, char** argv) {
  using namespace horoscope;
  common::OpenClosedStandardDescriptors();
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.ok) {
    std::fprintf(stderr, "horoscope: %s\n%s", parsed.error.c_str(), UsageText("horoscope").c_str());
    return kExitUsage;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText("horoscope").c_str(), stdout);
    return kExitOk;
  }
  if (options.version) {
    std::puts("horoscope " HOROSCOPE_VERSION);
    return kExitOk;
  }

  TerminalScreen screen;
  std::unique_ptr<Input> input = MakeStdinInput();
  input->FlushBeforeRead(&screen);
  return MAIN(options, *input, screen);
}
