/*
 * Formats printf-style text and delivers it to memory or a file descriptor, converting between
 * CP437 and UTF-8 on the way. Formatted text reaches a stream through its Write or WriteUtf8, so
 * the stream picks the conversion. The screen gathers converted bytes in memory until 4096 are
 * pending, or until a flush, a clear or its destruction.
 */
#include "platform/stream.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/cp437.h"
#include "common/posix_io.h"
#include "common/typed_text.h"
#include "platform/data_files.h"

namespace horoscope {

void VPrint(OutputStream& out, const char* format, va_list args) {
  // Most messages fit a small buffer on the stack; a longer one is formatted again in full.
  char small[256];
  // vsnprintf uses up the list it is given, so the first pass takes a copy and leaves args for the
  // second.
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (needed <= 0) return;
  // The count leaves out the closing NUL: 255 characters fit, 256 need the second pass.
  if (static_cast<size_t>(needed) < sizeof small) {
    out.Write(std::string_view(small, static_cast<size_t>(needed)));
    return;
  }
  std::vector<char> buffer(static_cast<size_t>(needed) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  out.Write(std::string_view(buffer.data(), static_cast<size_t>(needed)));
}

void Print(OutputStream& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  VPrint(out, format, args);
  va_end(args);
}

void OutputStream::WriteUtf8(std::string_view text) { Write(common::Utf8ToCp437(text)); }

DataFiles& OutputStream::Data() const {
  if (dataFiles_ == nullptr) {
    // Shared ownership keeps dataFiles_ valid in a copied stream too.
    own_ = std::make_shared<DataFiles>();
    dataFiles_ = own_.get();
  }
  return *dataFiles_;
}

void PrintIn(OutputStream& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (out.TextEncoding() == Encoding::kUtf8) {
    // Formatted into memory first, then handed on whole as UTF-8.
    MemoryStream text;
    VPrint(text, format, args);
    out.WriteUtf8(text.Text());
  } else {
    VPrint(out, format, args);
  }
  va_end(args);
}

void MemoryStream::Write(std::string_view text) {
  if (encoding_ == Encoding::kUtf8) {
    text_ += common::Cp437ToUtf8(text);
  } else {
    text_.append(text);
  }
}

void MemoryStream::WriteUtf8(std::string_view text) {
  if (encoding_ == Encoding::kUtf8) {
    text_.append(text);
  } else {
    // The base converts to CP437 and calls Write, which appends those bytes unchanged.
    OutputStream::WriteUtf8(text);
  }
}

TerminalScreen::TerminalScreen(int fd) : fd_(fd), isTerminal_(::isatty(fd) == 1) {}

TerminalScreen::~TerminalScreen() { Flush(); }

void TerminalScreen::Write(std::string_view text) {
  pending_ += common::Cp437ToScreenUtf8(text);
  if (pending_.size() >= 4096) Flush();
}

void TerminalScreen::WriteUtf8(std::string_view text) {
  pending_ += common::Utf8ToScreenUtf8(text);
  if (pending_.size() >= 4096) Flush();
}

void TerminalScreen::Flush() {
  // After a failure pending text is dropped unwritten, so the first errno stays and the buffer
  // cannot grow.
  if (error_ == 0) {
    if (const common::Status written = common::WriteAll(fd_, pending_); !written) {
      error_ = written.error().code;
    }
  }
  pending_.clear();
}

void TerminalScreen::Clear() {
  // Appended directly, because Write would turn these control bytes into visible pictures.
  pending_ += isTerminal_ ? "\x1b[H\x1b[2J" : "\f";
  Flush();
}

}  // namespace horoscope
