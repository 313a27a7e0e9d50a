// The printer twin for tests: keeps every job instead of printing it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/printer.h"
#include "testing/headless_backend.h"

namespace changes {

// Keeps every job; fails with `failWith` as the reason when that is set. With `watching` set, also
// keeps the frame that backend last showed when each job came: what the user sees while it prints.
class RecordingPrinter : public Printer {
 public:
  common::Status Print(std::string_view job) override;
  std::vector<std::string> jobs;
  std::string failWith;
  const HeadlessBackend* watching = nullptr;
  std::vector<ScreenFrame> shownWhilePrinting;
};

}  // namespace changes
