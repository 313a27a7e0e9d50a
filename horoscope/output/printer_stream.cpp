#include "output/printer_stream.h"

#include "common/cp437.h"
#include "common/spooler.h"

namespace horoscope {

std::vector<std::string> PrinterCommand() { return common::PrintCommand("HOROSCOPE_PRINTER"); }

bool CommandSpooler::Submit(std::string_view job, std::string& error) {
  return common::RunPrintCommand(PrinterCommand(), job, error);
}

PrinterStream::~PrinterStream() { Flush(); }

void PrinterStream::Write(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (escape_ == 2) {  // the parameter byte of a dropped sequence
      escape_ = 0;
      continue;
    }
    if (escape_ == 1) {
      escape_ = 0;
      if ((introducer_ == 27 && c == 'l') || (introducer_ == 28 && (c == 'V' || c == 'E'))) {
        escape_ = 2;
        continue;
      }
      kept += introducer_;  // not a sequence of ours: the byte stays
    }
    if (c == 27 || c == 28) {
      escape_ = 1;
      introducer_ = c;
      continue;
    }
    kept += c;
  }
  pending_ += common::Cp437ToUtf8(kept);
}

void PrinterStream::Flush() {
  if (pending_.empty()) return;
  std::string error;
  screen_.Flush();
  const bool printed = spooler_->Submit(pending_, error);
  pending_.clear();
  if (!printed) Print(screen_, "\nUnable to print: %s\n", error.c_str());
}

}  // namespace horoscope
