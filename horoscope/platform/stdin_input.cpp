// The backends of standard input: a stream (pipe, file) and a terminal.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/cp437.h"
#include "platform/input.h"

namespace horoscope {

namespace {

// Reads one byte; false at end of input or on an error other than an interrupted call.
bool ReadByte(int fd, char& c) {
  for (;;) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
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

  bool ReadLine(std::string& line) override {
    bool any = false;
    for (;;) {
      if (pos_ >= buffer_.size() && !Refill()) return any;
      const size_t end = buffer_.find('\n', pos_);
      const size_t stop = end == std::string::npos ? buffer_.size() : end + 1;
      line.append(buffer_, pos_, stop - pos_);
      any = true;
      pos_ = stop;
      if (end != std::string::npos) return true;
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

// The terminal as it was found, put back on every way out.
struct termios savedTerminal;
struct termios keyTerminal;  // the settings of a key wait
volatile sig_atomic_t terminalChanged = 0;
int terminalFd = -1;

void RestoreTerminal() {
  if (terminalChanged) {
    ::tcsetattr(terminalFd, TCSAFLUSH, &savedTerminal);
    terminalChanged = 0;
  }
}

void RestoreAndResignal(int signal) {
  RestoreTerminal();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Ctrl-Z during a key wait: the shell gets the terminal as it was found, and the key wait gets
// its settings back on resuming.
void SuspendDuringKeyWait(int) {
  const int saved = errno;
  const bool waiting = terminalChanged != 0;
  RestoreTerminal();
  // The signal is blocked while its handler runs: let the default action stop the program
  // now, and block it again before the handler comes back.
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t suspend;
  sigemptyset(&suspend);
  sigaddset(&suspend, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &suspend, nullptr);  // stops here until continued
  ::sigprocmask(SIG_BLOCK, &suspend, nullptr);
  ::signal(SIGTSTP, SuspendDuringKeyWait);
  if (waiting) {
    ::tcsetattr(terminalFd, TCSANOW, &keyTerminal);
    terminalChanged = 1;
  }
  errno = saved;
}

void InstallTerminalGuards(int fd) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  terminalFd = fd;
  std::atexit(RestoreTerminal);
  struct sigaction action {};
  action.sa_handler = RestoreAndResignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction old {};
    ::sigaction(signal, nullptr, &old);
    if (old.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  }
  struct sigaction suspend {};
  suspend.sa_handler = SuspendDuringKeyWait;
  sigemptyset(&suspend.sa_mask);
  suspend.sa_flags = SA_RESTART;
  struct sigaction old {};
  ::sigaction(SIGTSTP, nullptr, &old);
  if (old.sa_handler != SIG_IGN) ::sigaction(SIGTSTP, &suspend, nullptr);
}

// A terminal: lines are read with the terminal's own editing and echo; a key in
// non-canonical mode without echo, Ctrl-C still ending the program.
class TerminalSource : public InputSource {
 public:
  explicit TerminalSource(int fd) : fd_(fd) {
    ::tcgetattr(fd_, &savedTerminal);
    InstallTerminalGuards(fd_);
  }

  bool ReadLine(std::string& line) override {
    bool any = false;
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return any;
      line.append(chunk, static_cast<size_t>(n));
      any = true;
      if (line.back() == '\n') return true;
    }
  }

  std::string ReadKey() override {
    struct termios raw = savedTerminal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    keyTerminal = raw;
    terminalChanged = 1;
    ::tcsetattr(fd_, TCSANOW, &raw);
    std::string key;
    char c;
    if (ReadByte(fd_, c)) {
      key += c;
      if (c == '\x1b') {
        ReadEscapeTail(raw, key);
      } else {
        for (size_t more = Utf8Continuations(static_cast<unsigned char>(c));
             more > 0 && ReadByte(fd_, c); --more) {
          key += c;
        }
      }
    }
    ::tcsetattr(fd_, TCSANOW, &savedTerminal);
    terminalChanged = 0;
    return key;
  }

 private:
  // The rest of an escape sequence: bytes that follow the Esc within a short time. CSI
  // sequences end with a byte from '@' to '~'; SS3 and Alt+key take one byte more.
  void ReadEscapeTail(struct termios raw, std::string& key) {
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 1;  // a tenth of a second
    ::tcsetattr(fd_, TCSANOW, &raw);
    char c;
    if (!ReadByte(fd_, c)) return;  // a lone Esc
    key += c;
    if (c == '[') {
      while (key.size() < 16 && ReadByte(fd_, c)) {
        key += c;
        if (c >= '@' && c <= '~') break;
      }
    } else if (c == 'O') {
      if (ReadByte(fd_, c)) key += c;
    }
  }

  int fd_;
};

}  // namespace

std::unique_ptr<InputSource> MakeFdSource(int fd) { return std::make_unique<FdSource>(fd); }

std::unique_ptr<InputSource> MakeTerminalSource(int fd) {
  return std::make_unique<TerminalSource>(fd);
}

std::unique_ptr<Input> MakeStdinInput() {
  if (::isatty(0) == 1) return std::make_unique<Input>(MakeTerminalSource(0));
  return std::make_unique<Input>(MakeFdSource(0));
}

}  // namespace horoscope
