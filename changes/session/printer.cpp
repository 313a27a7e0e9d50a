/*
 * Passes each job to the shared spooler code, asking for the print command anew every time.
 */
#include "session/printer.h"

#include "common/spooler.h"

namespace changes {

std::vector<std::string> PrinterCommand() { return common::PrintCommand(kPrinterVariable); }

bool SpoolerPrinter::Print(std::string_view job, std::string& error) {
  return common::RunPrintCommand(PrinterCommand(), job, error);
}

}  // namespace changes
