// The printer a session is printed on: the system's print spooler, or a twin for tests.
// A job is handed over whole, as the bytes the spooler is to print.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace changes {

class Printer {
 public:
  virtual ~Printer() = default;
  // Prints one job; on failure returns false and says why in `error` (plain ASCII).
  virtual bool Print(std::string_view job, std::string& error) = 0;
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
  bool Print(std::string_view job, std::string& error) override;
};

// The twin for tests: keeps every job; fails with `failWith` when that is set.
class RecordingPrinter : public Printer {
 public:
  bool Print(std::string_view job, std::string& error) override;
  std::vector<std::string> jobs;
  std::string failWith;
};

// The printer of the program: the spooler unless another has been set (nullptr: the spooler
// again). Not owned.
Printer& SessionPrinter();
void SetSessionPrinter(Printer* printer);

}  // namespace changes
