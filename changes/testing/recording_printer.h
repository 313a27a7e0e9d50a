// The printer twin for tests: keeps every job instead of printing it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/printer.h"

namespace changes {

// Keeps every job; fails with `failWith` when that is set.
class RecordingPrinter : public Printer {
 public:
  bool Print(std::string_view job, std::string& error) override;
  std::vector<std::string> jobs;
  std::string failWith;
};

}  // namespace changes
