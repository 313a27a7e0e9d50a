// Output streams: every report section writes CP437 text to one of these. The screen is one
// kind of stream; files, the printer and memory buffers are others. Text typed by the user (the
// querent's name) is kept in UTF-8 and reaches a stream in the encoding the stream delivers.
#pragma once

#include <sys/types.h>

#include <cstdarg>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace horoscope {

class DataFiles;

// A file as the system knows it, whatever name it was opened by.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};

// What a stream delivers: code page 437 (the report's own bytes; typed text gets '?' for what
// the code page lacks, and its length is its bytes) or UTF-8 (typed text as typed, measured by
// its width on a terminal).
enum class Encoding { kCp437, kUtf8 };

class OutputStream {
 public:
  virtual ~OutputStream() = default;
  // Appends CP437 text; line feeds are C line ends, translated by the stream as it needs.
  virtual void Write(std::string_view text) = 0;
  // Appends a printer command: its bytes are sent as they are, a byte 10 in it being no line
  // end to translate.
  virtual void WriteCommand(std::string_view bytes) { Write(bytes); }
  // Appends UTF-8 text: typed text, or report text that holds it. A stream that delivers
  // CP437 takes it converted ('?' for a character the code page lacks).
  virtual void WriteUtf8(std::string_view text);
  // The encoding the stream delivers, and so the one in which text holding typed text is
  // built and measured for it.
  virtual Encoding TextEncoding() const { return Encoding::kCp437; }
  // Hands what has been written on to the file or device.
  virtual void Flush() {}
  // Flushes and closes the file or device; what is written afterwards is lost.
  virtual void Close() { Flush(); }
  // 0 while every write, flush and close has succeeded; otherwise the errno of the first that
  // failed, after which the stream takes nothing more.
  virtual int Error() const { return 0; }
  // The file the stream writes, when it writes one.
  virtual std::optional<FileId> File() const { return std::nullopt; }
  void Put(char c) { Write(std::string_view(&c, 1)); }
  // The data files of the run, for the sections that read one and write to this stream or
  // tell on it: those the wiring handed it, otherwise a finder of the stream's own.
  void UseDataFiles(DataFiles& files) { dataFiles_ = &files; }
  DataFiles& Data() const;

 private:
  mutable DataFiles* dataFiles_ = nullptr;
  mutable std::shared_ptr<DataFiles> own_;
};

// printf-style output to a stream; the program's messages are C format strings.
void Print(OutputStream& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void VPrint(OutputStream& out, const char* format, va_list args);

// printf-style output of text built in the stream's TextEncoding (a format and arguments that
// hold typed text as the stream takes it): written as UTF-8 to a stream that delivers UTF-8,
// as CP437 otherwise. The fixed texts around it are ASCII, the same in both.
void PrintIn(OutputStream& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The screen: besides writing it can be cleared. Output is flushed before every clear.
class Screen : public OutputStream {
 public:
  virtual void Clear() = 0;
};

// Standard output as the screen: CP437 is translated to UTF-8, every byte shown as its
// character, the controls as their PC pictures (line feed and tab excepted), so that nothing a
// name or a data file holds can act on the terminal. A clear is sent by the screen itself: the
// terminal's clear when standard output is a terminal, and a form feed otherwise, so a
// transcript keeps its screens apart.
class TerminalScreen : public Screen {
 public:
  explicit TerminalScreen(int fd = 1);
  ~TerminalScreen() override;
  void Write(std::string_view text) override;
  // Typed text as typed, its controls shown as their pictures as well.
  void WriteUtf8(std::string_view text) override;
  Encoding TextEncoding() const override { return Encoding::kUtf8; }
  void Flush() override;
  void Clear() override;
  // A screen that cannot be written (a full device, a closed pipe) shows nothing more; the
  // program says so on its error output when it ends.
  int Error() const override { return error_; }

 private:
  int fd_;
  bool isTerminal_;
  std::string pending_;
  int error_ = 0;
};

// A stream that keeps what it is given, for tests and for building text in memory: CP437 text
// by default, or UTF-8 text as a UTF-8 stream delivers it (CP437 written to it translated).
class MemoryStream : public OutputStream {
 public:
  explicit MemoryStream(Encoding encoding = Encoding::kCp437) : encoding_(encoding) {}
  void Write(std::string_view text) override;
  void WriteUtf8(std::string_view text) override;
  Encoding TextEncoding() const override { return encoding_; }
  const std::string& Text() const { return text_; }
  void Reset() { text_.clear(); }

 private:
  Encoding encoding_;
  std::string text_;
};

}  // namespace horoscope
