/*
 * Gathers printed text into jobs for a print command, or passes it to the screen when that is the
 * destination. All three kinds of PrinterStream write go through the one filter, then through
 * their own conversion to UTF-8, and join pending_ in the order written until Flush submits them
 * together.
 */
#include "output/printer_stream.h"

#include "common/cp437.h"
#include "common/spooler.h"
#include "common/typed_text.h"

namespace horoscope {

std::vector<std::string> PrinterCommand() { return common::PrintCommand("HOROSCOPE_PRINTER"); }

common::Status CommandSpooler::Submit(std::string_view job) {
  return common::SubmitPrintJob(PrinterCommand(), job);
}

// Flush may report on the screen stream, so that stream must outlive this one.
PrinterStream::~PrinterStream() { Flush(); }

void PrinterStream::Write(std::string_view text) {
  std::string kept;
  epson_.Filter(text, kept);
  pending_ += common::Cp437ToScreenUtf8(kept);
}

void PrinterStream::WriteCommand(std::string_view bytes) {
  std::string kept;
  epson_.Filter(bytes, kept);
  pending_ += common::Cp437ToUtf8(kept);
}

void PrinterStream::WriteUtf8(std::string_view text) {
  std::string kept;
  epson_.Filter(text, kept);
  pending_ += common::Utf8ToScreenUtf8(kept);
}

void PrinterStream::Flush() {
  if (pending_.empty()) return;
  screen_.Flush();
  const common::Status printed = spooler_->Submit(pending_);
  // Emptied even after a failure, so a refused job is reported once and not sent again.
  pending_.clear();
  if (!printed.ok()) Print(screen_, "\nUnable to print: %s\n", printed.error().Reason().c_str());
}

void ScreenPrinter::Write(std::string_view text) {
  std::string kept;
  epson_.Filter(text, kept);
  std::erase(kept, '\r');
  screen_.Write(kept);
}

void ScreenPrinter::WriteUtf8(std::string_view text) {
  std::string kept;
  epson_.Filter(text, kept);
  std::erase(kept, '\r');
  screen_.WriteUtf8(kept);
}

}  // namespace horoscope
