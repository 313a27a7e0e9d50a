// The one input object of the program: the rest of the current input line (what a C stdio
// buffer would hold) in front of the raw stream (what the keyboard would hold).
//
// Line, word and number reads consume the line buffer and fetch the next whole line when it is
// empty; the one-key read takes the next key from the raw stream and leaves the line buffer
// alone. Typed text arrives as UTF-8 and is handed out as CP437 ('?' for a character the code
// page lacks).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/stream.h"

namespace horoscope {

// Where the input object gets its lines and keys from.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the next line, its line feed included when it has one (the last line of a stream
  // may lack it). False at end of input, when nothing more could be read.
  virtual bool ReadLine(std::string& line) = 0;
  // The next key, as UTF-8 bytes: one character, or a special key's whole escape sequence.
  // Empty at end of input. On a terminal the key is read without echo and without Enter.
  virtual std::string ReadKey() = 0;
};

// Outcome of a number or date read.
enum class ReadStatus {
  kOk,       // every field was read
  kRefused,  // the text was not in the expected form; the rest of its line is discarded
  kEnd,      // end of input before a value
};

class Input {
 public:
  explicit Input(std::unique_ptr<InputSource> source);

  // Output to flush before every wait for input (the screen), or none.
  void FlushBeforeRead(OutputStream* out) { flush_ = out; }

  // Reads the rest of the current line (the next whole line when the buffer is empty); the line
  // end is not kept and the line is cut to `bufferSize` - 1 characters, the rest of it dropped.
  // False at end of input.
  bool ReadLine(std::string& line, size_t bufferSize);

  // Skips white space, line ends included, and reads one word up to a blank, tab or line end,
  // cut to `bufferSize` - 1 characters. What follows the word stays for the next read. False at
  // end of input before a word.
  bool ReadWord(std::string& word, size_t bufferSize);

  // A decimal integer as C's "%d" reads it: white space and line ends skipped, an optional
  // sign, digits. A value beyond the range of int is held at its limit. On anything else the
  // read is refused and the rest of the line is discarded.
  ReadStatus ReadInt(int& value);

  // Three integers in the form "%d/%d/%d": white space may precede each number and the slashes
  // follow the numbers directly. Refused, with the rest of the line discarded, unless all three
  // are read; the outputs are then left alone.
  ReadStatus ReadDate(int& day, int& month, int& year);

  // One key from the raw stream, leaving the line buffer alone; CP437 bytes (a special key's
  // escape sequence passes unchanged). Empty at once at end of input.
  std::string ReadKey();

  // True once a read has met the end of input.
  bool AtEnd() const { return atEnd_; }

  // The rest of the current line not yet consumed (for tests).
  std::string_view Pending() const { return std::string_view(line_).substr(pos_); }

 private:
  bool Fill();  // fetches the next line when the buffer is used up; false at end of input
  bool SkipWhiteSpace();
  void DiscardLine();
  bool ReadNumber(int& value);

  std::unique_ptr<InputSource> source_;
  OutputStream* flush_ = nullptr;
  std::string line_;  // the current line in CP437, its line feed included when it had one
  size_t pos_ = 0;
  bool atEnd_ = false;
};

// Standard input: a terminal backend (line input with echo by the terminal; one key in raw
// mode, the terminal restored afterwards, on exit and on Ctrl-C and other ending signals) when
// it is a terminal, otherwise a stream backend (pipes, files: a key is the next character).
std::unique_ptr<Input> MakeStdinInput();

// A stream backend over a file descriptor.
std::unique_ptr<InputSource> MakeFdSource(int fd);

// The terminal backend over a terminal's file descriptor; its settings at this call are the
// ones put back.
std::unique_ptr<InputSource> MakeTerminalSource(int fd);

}  // namespace horoscope
