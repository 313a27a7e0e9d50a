#include "session/printer.h"

#include "common/spooler.h"

namespace changes {

std::vector<std::string> PrinterCommand() { return common::PrintCommand(kPrinterVariable); }

bool SpoolerPrinter::Print(std::string_view job, std::string& error) {
  return common::RunPrintCommand(PrinterCommand(), job, error);
}

bool RecordingPrinter::Print(std::string_view job, std::string& error) {
  if (!failWith.empty()) {
    error = failWith;
    return false;
  }
  jobs.emplace_back(job);
  return true;
}

namespace {
Printer* chosen = nullptr;
}  // namespace

Printer& SessionPrinter() {
  static SpoolerPrinter spooler;
  return chosen != nullptr ? *chosen : spooler;
}

void SetSessionPrinter(Printer* printer) { chosen = printer; }

}  // namespace changes
