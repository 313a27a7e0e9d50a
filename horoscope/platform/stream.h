// Output streams: every report section writes CP437 text to one of these. The screen is one
// kind of stream; files, the printer and memory buffers are others.
#pragma once

#include <sys/types.h>

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

namespace horoscope {

// A file as the system knows it, whatever name it was opened by.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};

class OutputStream {
 public:
  virtual ~OutputStream() = default;
  // Appends CP437 text; line feeds are C line ends, translated by the stream as it needs.
  virtual void Write(std::string_view text) = 0;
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
  // Whether the stream ends in UTF-8 (the screen, the printer), so that text code page 437
  // has no characters for (the Chinese names) can go to it by WriteUtf8.
  virtual bool TakesUtf8() const { return false; }
  // Appends UTF-8 text as it stands; a stream that does not take UTF-8 drops it.
  virtual void WriteUtf8(std::string_view) {}
};

// printf-style output to a stream; the program's messages are C format strings.
void Print(OutputStream& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void VPrint(OutputStream& out, const char* format, va_list args);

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
  void Flush() override;
  void Clear() override;
  bool TakesUtf8() const override { return true; }
  void WriteUtf8(std::string_view text) override;
  // A screen that cannot be written (a full device, a closed pipe) shows nothing more; the
  // program says so on its error output when it ends.
  int Error() const override { return error_; }

 private:
  int fd_;
  bool isTerminal_;
  std::string pending_;
  int error_ = 0;
};

// A stream that keeps what it is given, for tests and for building text in memory.
class MemoryStream : public OutputStream {
 public:
  // A stream that takes UTF-8 keeps it beside the CP437 text, as the screen would send both.
  explicit MemoryStream(bool takesUtf8 = false) : takesUtf8_(takesUtf8) {}
  void Write(std::string_view text) override { text_.append(text); }
  bool TakesUtf8() const override { return takesUtf8_; }
  void WriteUtf8(std::string_view text) override {
    if (takesUtf8_) text_.append(text);
  }
  const std::string& Text() const { return text_; }
  void Reset() { text_.clear(); }

 private:
  bool takesUtf8_;
  std::string text_;
};

}  // namespace horoscope
