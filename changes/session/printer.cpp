/*
 * Builds the print command for each job and returns the spooler's status unchanged.
 */
#include "session/printer.h"

#include "common/spooler.h"

namespace changes {

std::vector<std::string> PrinterCommand() { return common::PrintCommand(kPrinterVariable); }

common::Status SpoolerPrinter::Print(std::string_view job) {
  return common::SubmitPrintJob(PrinterCommand(), job);
}

}  // namespace changes
