// The one input object of the program: the rest of the current input line (what a C stdio
// buffer would hold) in front of the raw stream (what the keyboard would hold).
//
// Line, word and answer reads consume the line buffer and fetch the next whole line when it is
// empty; an answer to a prompt is a whole line (or what a menu command left of its line). The
// one-key read takes the next key from the raw stream and leaves the line buffer alone. Typed text
// arrives as UTF-8 and is handed out as CP437 ('?' for a character the code page lacks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "platform/stream.h"

namespace horoscope {

// Where the input object gets its lines and keys from.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // The next line, its line feed included when it has one (the last line of a stream may lack
  // it). Nothing at end of input, when nothing more could be read (a read that fails ends the
  // input, as a terminal that has gone does).
  virtual std::optional<std::string> ReadLine() = 0;
  // The next key, as UTF-8 bytes: one character, or a special key's whole escape sequence.
  // Empty at end of input. On a terminal the key is read without echo and without Enter.
  virtual std::string ReadKey() = 0;
};

// What a line, word or answer read gives: its characters in CP437 (one byte a character, '?'
// for one the code page lacks), and the same characters as they were typed (UTF-8, or
// whatever bytes came): a name the system opens is the typed one, not its CP437 form.
struct InputText {
  std::string text;
  std::string typed;
};

// Why a number or date read gives no value. A refusal is the caller's to word (or to ask
// again); the end of input is no more input, not a fault.
enum class AnswerFault {
  kRefused,  // the answer was not in the expected form
  kEnd,      // end of input before an answer
};

// A date as typed, "%d/%d/%d", and how many digits the year was typed with.
struct TypedDate {
  int day = 0;
  int month = 0;
  int year = 0;
  int yearDigits = 0;
};

class Input {
 public:
  explicit Input(std::unique_ptr<InputSource> source);

  // Output to flush before every wait for input (the screen), or none. Once it cannot be
  // written, nothing more is read: every read meets the end of input.
  void FlushBeforeRead(OutputStream* out) { flush_ = out; }

  // Reads the rest of the current line (the next whole line when the buffer is empty); the line
  // end is not kept and the line is cut to `bufferSize` - 1 characters, the rest of it dropped.
  // Nothing at end of input.
  std::optional<InputText> ReadLine(size_t bufferSize);

  // Skips white space, line ends included, and reads one word up to a blank, tab or line end,
  // cut to `bufferSize` - 1 characters. What follows the word stays for the next read. Nothing
  // at end of input before a word.
  std::optional<InputText> ReadWord(size_t bufferSize);

  // Reads an answer that is a name (a destination): the rest of the current line, or the next
  // line that holds more than white space, with the blanks and tabs around it dropped and those
  // inside kept. Nothing at end of input.
  std::optional<InputText> ReadName();

  // Reads one answer to a prompt: what is left of the current line when it holds more than
  // white space (the words after a menu command), otherwise the next whole line. The line end
  // is not kept; the answer is the whole of it. Nothing at end of input.
  std::optional<InputText> ReadAnswer(size_t bufferSize = SIZE_MAX);

  // The first word of an answer in CP437, cut to `bufferSize` - 1 characters; the rest of the
  // answer's line is discarded. Empty for a blank answer. Nothing at end of input.
  std::optional<std::string> ReadAnswerWord(size_t bufferSize);

  // An answer that is one decimal integer: white space around it, an optional sign, digits.
  // A value beyond the range of int is held at its limit. Anything else on the line (8:15,
  // 12.5, 1215h, an empty line) refuses it; the line is used up either way.
  common::Result<int, AnswerFault> ReadInt();

  // An answer that is a date in the form "%d/%d/%d": white space may precede each number and
  // follow the last, the slashes follow the numbers directly, nothing else is on the line
  // (20/7/70. is refused). The line is used up either way.
  common::Result<TypedDate, AnswerFault> ReadDate();

  // One key from the raw stream, leaving the line buffer alone; CP437 bytes (a special key's
  // escape sequence passes unchanged). Empty at once at end of input.
  std::string ReadKey();

  // True once a read has met the end of input.
  bool AtEnd() const { return atEnd_; }

  // The rest of the current line not yet consumed (for tests).
  std::string_view Pending() const { return std::string_view(line_).substr(pos_); }

 private:
  bool ShownBeforeRead();  // flushes the screen; false, as at the end of input, when it fails
  bool Fill();  // fetches the next line when the buffer is used up; false at end of input
  bool SkipWhiteSpace();

  std::unique_ptr<InputSource> source_;
  OutputStream* flush_ = nullptr;
  // The current line in CP437, its line feed included when it had one; the same line as it was
  // typed; where each character of line_ starts in raw_, and the end of raw_.
  std::string line_;
  std::string raw_;
  std::vector<size_t> rawAt_;
  size_t pos_ = 0;
  bool atEnd_ = false;
};

// Standard input: a terminal backend (line input with echo by the terminal; one key in raw
// mode, the terminal restored afterwards, on exit and on Ctrl-C and other ending signals) when
// it is a terminal, otherwise a stream backend (pipes, files: a key is the next character).
// Fails as MakeTerminalSource does.
common::Result<std::unique_ptr<Input>> MakeStdinInput();

// A stream backend over a file descriptor.
std::unique_ptr<InputSource> MakeFdSource(int fd);

// The terminal backend over a terminal's file descriptor; its settings at this call are the
// ones put back. Fails when the terminal guard cannot be set up (common::TerminalGuard::Take
// names the call), with nothing changed.
common::Result<std::unique_ptr<InputSource>> MakeTerminalSource(int fd);

}  // namespace horoscope
