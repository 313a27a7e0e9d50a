// The printer: text for it is handed to the system's print spooler as plain UTF-8 jobs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "output/epson_filter.h"
#include "platform/stream.h"

namespace horoscope {

class PrintSpooler {
 public:
  virtual ~PrintSpooler() = default;
  // Hands one job to the spooler; on failure the error says why.
  virtual common::Status Submit(std::string_view job) = 0;
};

// The print command: $HOROSCOPE_PRINTER split on blanks and tabs, or "lp" when it is unset or
// empty. No part of what the user types ever goes into it.
std::vector<std::string> PrinterCommand();

// Runs the print command for each job (without a shell, default signals), with the job as its
// standard input; what it says on failure becomes the error.
class CommandSpooler : public PrintSpooler {
 public:
  common::Status Submit(std::string_view job) override;
};

// The printer as an output stream. CP437 text is translated to UTF-8 and the Epson control
// sequences the program sends (Esc 'l' n, FS 'V' n, FS 'E' n) are dropped, since a modern
// spooler prints plain text; form feeds stay. What has been written is sent as one job at
// every Flush and when the stream is closed; a failure is reported on `screen` and the program
// goes on.
class PrinterStream : public OutputStream {
 public:
  PrinterStream(std::unique_ptr<PrintSpooler> spooler, OutputStream& screen)
      : spooler_(std::move(spooler)), screen_(screen) {}
  ~PrinterStream() override;

  // Text as the screen shows it: a control character (of a name, of a data file) goes as its
  // picture, only line feeds and tabs keep their meaning.
  void Write(std::string_view text) override;
  // The program's own printer bytes (form feeds, carriage returns): they keep their meaning.
  void WriteCommand(std::string_view bytes) override;
  // Typed text goes into the job as typed, its control characters as their pictures.
  void WriteUtf8(std::string_view text) override;
  Encoding TextEncoding() const override { return Encoding::kUtf8; }
  void Flush() override;

 private:
  std::unique_ptr<PrintSpooler> spooler_;
  OutputStream& screen_;
  std::string pending_;
  EpsonFilter epson_;
};

// The screen named as a destination (CON): the printout as the screen shows text, without what
// only a printer understands. The Epson control sequences are dropped as for the spooler, and
// so are carriage returns (a line on the screen starts at its line feed); every other byte goes
// to the screen, which shows a form feed as its glyph.
class ScreenPrinter : public OutputStream {
 public:
  explicit ScreenPrinter(OutputStream& screen) : screen_(screen) {}
  void Write(std::string_view text) override;
  void WriteUtf8(std::string_view text) override;
  Encoding TextEncoding() const override { return screen_.TextEncoding(); }
  void Flush() override { screen_.Flush(); }

 private:
  OutputStream& screen_;
  EpsonFilter epson_;
};

}  // namespace horoscope
