// The backends of standard input: a stream (pipe, file) and a terminal.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "common/cp437.h"
#include "common/terminal_guard.h"
#include "platform/input.h"

namespace horoscope {

namespace {

// The next byte; nothing at end of input or on an error other than an interrupted call (the
// terminal has gone).
std::optional<char> ReadByte(int fd) {
  for (;;) {
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

// How many continuation bytes follow a UTF-8 lead byte (none after a byte that starts no
// character: it is a key of its own).
size_t Utf8Continuations(unsigned char lead) {
  const size_t length = common::Utf8SequenceLength(lead);
  return length > 1 ? length - 1 : 0;
}

// A pipe or file: lines up to their line feed, a key is the next character.
class FdSource : public InputSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}

  std::optional<std::string> ReadLine() override {
    std::optional<std::string> line;
    for (;;) {
      if (pos_ >= buffer_.size() && !Refill()) return line;
      const size_t end = buffer_.find('\n', pos_);
      const size_t stop = end == std::string::npos ? buffer_.size() : end + 1;
      if (!line) line.emplace();
      line->append(buffer_, pos_, stop - pos_);
      pos_ = stop;
      if (end != std::string::npos) return line;
    }
  }

  std::string ReadKey() override {
    if (pos_ >= buffer_.size() && !Refill()) return {};
    std::string key(1, buffer_[pos_++]);
    for (size_t more = Utf8Continuations(static_cast<unsigned char>(key[0])); more > 0; --more) {
      if (pos_ >= buffer_.size() && !Refill()) break;
      if ((static_cast<unsigned char>(buffer_[pos_]) & 0xC0) != 0x80) break;  // broken off
      key += buffer_[pos_++];
    }
    return key;
  }

 private:
  bool Refill() {
    buffer_.erase(0, pos_);
    pos_ = 0;
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<size_t>(n));
      return true;
    }
  }

  int fd_;
  std::string buffer_;
  size_t pos_ = 0;
};

common::TerminalGuardOptions GuardOptions(int fd) {
  common::TerminalGuardOptions options;
  options.fd = fd;
  options.keepIgnored = true;  // under nohup a hangup still goes unnoticed
  return options;
}

// A terminal: lines are read with the terminal's own editing and echo; a key in
// non-canonical mode without echo, Ctrl-C still ending the program. The guard puts the
// terminal back on every way out, and the key settings back after a suspend.
class TerminalSource : public InputSource {
 public:
  TerminalSource(int fd, std::unique_ptr<common::TerminalGuard> guard)
      : fd_(fd), guard_(std::move(guard)) {}

  std::optional<std::string> ReadLine() override {
    std::optional<std::string> line;
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return line;
      if (!line) line.emplace();
      line->append(chunk, static_cast<size_t>(n));
      if (line->back() == '\n') return line;
    }
  }

  std::string ReadKey() override {
    const struct termios raw = common::TerminalGuard::KeyAtATime(guard_->Original());
    guard_->Enter(raw);
    std::string key;
    if (const std::optional<char> first = ReadByte(fd_)) {
      key += *first;
      if (*first == '\x1b') {
        ReadEscapeTail(raw, key);
      } else {
        for (size_t more = Utf8Continuations(static_cast<unsigned char>(*first)); more > 0;
             --more) {
          const std::optional<char> next = ReadByte(fd_);
          if (!next) break;
          key += *next;
        }
      }
    }
    guard_->Leave();
    return key;
  }

 private:
  // The rest of an escape sequence: bytes that follow the Esc within a short time. CSI
  // sequences end with a byte from '@' to '~'; SS3 and Alt+key take one byte more.
  void ReadEscapeTail(struct termios raw, std::string& key) {
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 1;  // a tenth of a second
    guard_->Enter(raw);
    const std::optional<char> after = ReadByte(fd_);
    if (!after) return;  // a lone Esc
    key += *after;
    if (*after == '[') {
      while (key.size() < 16) {
        const std::optional<char> c = ReadByte(fd_);
        if (!c) break;
        key += *c;
        if (*c >= '@' && *c <= '~') break;
      }
    } else if (*after == 'O') {
      if (const std::optional<char> c = ReadByte(fd_)) key += *c;
    }
  }

  int fd_;
  std::unique_ptr<common::TerminalGuard> guard_;
};

}  // namespace

std::unique_ptr<InputSource> MakeFdSource(int fd) { return std::make_unique<FdSource>(fd); }

common::Result<std::unique_ptr<InputSource>> MakeTerminalSource(int fd) {
  common::Result<std::unique_ptr<common::TerminalGuard>> guard =
      common::TerminalGuard::Take(GuardOptions(fd));
  if (!guard) return std::move(guard).error();
  return std::unique_ptr<InputSource>(
      std::make_unique<TerminalSource>(fd, std::move(guard).value()));
}

common::Result<std::unique_ptr<Input>> MakeStdinInput() {
  if (::isatty(0) != 1) return std::make_unique<Input>(MakeFdSource(0));
  common::Result<std::unique_ptr<InputSource>> terminal = MakeTerminalSource(0);
  if (!terminal) return std::move(terminal).error();
  return std::make_unique<Input>(std::move(terminal).value());
}

}  // namespace horoscope
