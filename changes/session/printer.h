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

// The print command: $CHANGES_PRINTER split on blanks and tabs, or "lp" when that is unset or
// holds no word. Nothing the user types ever becomes part of it.
std::vector<std::string> PrinterCommand();

// Starts the print command without a shell (looked up on PATH), with the job as its standard
// input; what it writes to its standard output and error is kept for the error message.
// Fails when the command cannot be started or ends with a non-zero status or by a signal.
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
