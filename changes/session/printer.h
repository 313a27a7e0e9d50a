// The printer a session is printed on: the system's print spooler (a twin for tests is in
// testing/recording_printer.h).
// A job is handed over whole, as the bytes the spooler is to print.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace changes {

class Printer {
 public:
  virtual ~Printer() = default;
  // Prints one job; a failure says why in its Reason() (plain ASCII).
  virtual common::Status Print(std::string_view job) = 0;
};

// The environment variable that names the print command instead of lp.
inline constexpr char kPrinterVariable[] = "CHANGES_PRINTER";

// The print command: $CHANGES_PRINTER split on blanks and tabs, or "lp" when that is unset or
// holds no word. Nothing the user types ever becomes part of it.
std::vector<std::string> PrinterCommand();

// The system's print spooler (common/spooler.h): the print command started without a shell,
// with default signals and the job as its standard input; its first line of output, or how it
// failed, is the error.
class SpoolerPrinter : public Printer {
 public:
  common::Status Print(std::string_view job) override;
};

}  // namespace changes
