#include "platform/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/posix_io.h"

namespace changes {
namespace {

using Clock = std::chrono::steady_clock;

// How long an Esc waits for the rest of a sequence before it counts as the Esc key.
constexpr auto kEscTimeout = std::chrono::milliseconds(50);

// State the signal handlers need; one terminal backend at a time.
struct termios originalMode;
struct termios rawMode;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t resumed = 0;
int wakePipe[2] = {-1, -1};
bool active = false;

// Written when the program is ended or stopped by a signal: colours reset, cursor shown, and
// the shell's next line below the 25 rows of the screen.
constexpr char kSignalLeave[] = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

void Wake() {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);
}

// Writes what the terminal takes at once and drops the rest: a handler must never wait on a
// terminal that has stopped reading (flow control, a stalled connection), or the signal could
// not end the program. Async-signal-safe.
void WriteWithoutWaiting(const char* bytes, std::size_t size) {
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags < 0 || fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) != 0) return;
  [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, bytes, size);
  fcntl(STDOUT_FILENO, F_SETFL, flags);
}

// The terminal as it was found, without waiting on it.
void LeaveWithoutWaiting() {
  WriteWithoutWaiting(kSignalLeave, sizeof kSignalLeave - 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &originalMode);
}

// The handlers use only async-signal-safe calls.
void OnTerminate(int sig) {
  LeaveWithoutWaiting();
  signal(sig, SIG_DFL);
  raise(sig);
}

// The terminal has gone (its input ended or cannot be read): the program ends as a hangup ends
// it, at once, also when SIGHUP is blocked or would never come.
[[noreturn]] void EndAsHungUp() {
  LeaveWithoutWaiting();
  signal(SIGHUP, SIG_DFL);
  sigset_t hangup;
  sigemptyset(&hangup);
  sigaddset(&hangup, SIGHUP);
  sigprocmask(SIG_UNBLOCK, &hangup, nullptr);
  raise(SIGHUP);
  _exit(128 + SIGHUP);  // not reached: SIGHUP ends the process by default
}

void OnSuspend(int) {
  const int saved = errno;
  LeaveWithoutWaiting();
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  // Running again: after SIGCONT, or at once where the stop was refused (a process group
  // without a job-control shell).
  signal(SIGTSTP, OnSuspend);
  tcsetattr(STDIN_FILENO, TCSANOW, &rawMode);
  resumed = 1;
  Wake();
  errno = saved;
}

void OnContinue(int) {
  const int saved = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &rawMode);
  resumed = 1;
  Wake();
  errno = saved;
}

void OnResize(int) {
  const int saved = errno;
  resized = 1;
  Wake();
  errno = saved;
}

// A program that calls exit() with the terminal still taken gets it back all the same.
void LeaveAtExit() {
  if (!active) return;
  common::WriteAll(STDOUT_FILENO, kTerminalLeave, sizeof kTerminalLeave - 1);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &originalMode);
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

bool TerminalSize(int& columns, int& rows) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return false;
  }
  columns = size.ws_col;
  rows = size.ws_row;
  return true;
}

bool LargeEnough() {
  int columns = 0;
  int rows = 0;
  // A terminal that does not tell its size is taken to be large enough.
  if (!TerminalSize(columns, rows)) return true;
  return columns >= kScreenColumns && rows >= kScreenRows;
}

std::string EnlargeRequest() {
  int columns = 0;
  int rows = 0;
  TerminalSize(columns, rows);
  std::string text = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  text += "The Changes of Tavrel needs a terminal\r\n";
  text += "of at least 80 columns and 25 rows;\r\n";
  text += "this one has " + std::to_string(columns) + " x " + std::to_string(rows) + ".\r\n";
  text += "\r\nPlease make the window larger (or the\r\n";
  text += "font smaller). The program goes on as\r\n";
  text += "soon as it fits. Ctrl-C ends it.\r\n";
  return text;
}

void DrainWakePipe() {
  char buffer[64];
  while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

// Waits up to timeoutMs (-1: without end) until the keyboard or the wake pipe can be read;
// false on a timeout or an interrupting signal. select() rather than poll(), which does not
// serve terminals on every system (macOS).
bool WaitReadable(int timeoutMs, bool& keyboard, bool& wake) {
  fd_set in;
  FD_ZERO(&in);
  FD_SET(STDIN_FILENO, &in);
  FD_SET(wakePipe[0], &in);
  timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  const int ready = select(std::max(STDIN_FILENO, wakePipe[0]) + 1, &in, nullptr, nullptr,
                           timeoutMs < 0 ? nullptr : &wait);
  keyboard = ready > 0 && FD_ISSET(STDIN_FILENO, &in);
  wake = ready > 0 && FD_ISSET(wakePipe[0], &in);
  return ready > 0;
}

}  // namespace

bool TerminalBackend::Available() {
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

TerminalBackend::TerminalBackend() {
  static const bool registered = std::atexit(LeaveAtExit) == 0;
  (void)registered;
  active = true;
  tcgetattr(STDIN_FILENO, &originalMode);
  rawMode = originalMode;
  rawMode.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  rawMode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // Ctrl-C, Ctrl-Z and Ctrl-\ keep their signals, so they work at every prompt.
  rawMode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  rawMode.c_lflag |= ISIG;
  rawMode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  rawMode.c_cflag |= CS8;
  rawMode.c_cc[VMIN] = 1;
  rawMode.c_cc[VTIME] = 0;
  if (pipe(wakePipe) == 0) {
    for (int fd : wakePipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  sigset_t handled;
  sigemptyset(&handled);
  for (int sig : kHandledSignals) {
    Install(sig, sig == SIGTSTP    ? OnSuspend
                 : sig == SIGCONT  ? OnContinue
                 : sig == SIGWINCH ? OnResize
                                   : OnTerminate);
    sigaddset(&handled, sig);
  }
  // A mask inherited from the starting process must not keep them from the handlers.
  sigprocmask(SIG_UNBLOCK, &handled, nullptr);
  tcsetattr(STDIN_FILENO, TCSANOW, &rawMode);
  if (!LargeEnough()) {
    // xterm and some others resize on request; the others wait for the user.
    Send("\x1b[8;25;80t");
    bool keyboard = false;
    bool wake = false;
    WaitReadable(200, keyboard, wake);
    DrainWakePipe();
    resized = 0;
  }
  EnsureLargeEnough();
}

TerminalBackend::~TerminalBackend() {
  Send(kTerminalLeave);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &originalMode);
  for (int sig : kHandledSignals) signal(sig, SIG_DFL);
  close(wakePipe[0]);
  close(wakePipe[1]);
  wakePipe[0] = wakePipe[1] = -1;
  active = false;
}

void TerminalBackend::Send(const std::string& bytes) { common::WriteAll(STDOUT_FILENO, bytes); }

void TerminalBackend::EnsureLargeEnough() {
  if (LargeEnough()) return;
  renderer_.Invalidate();
  Send(EnlargeRequest());
  while (!LargeEnough()) {
    bool keyboard = false;
    bool wake = false;
    if (!WaitReadable(-1, keyboard, wake)) continue;
    if (wake) {
      DrainWakePipe();
      resized = 0;
      resumed = 0;
      if (!LargeEnough()) Send(EnlargeRequest());
    }
    if (keyboard) {
      char buffer[256];  // keys typed meanwhile are not for the program
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) EndAsHungUp();
    }
  }
}

void TerminalBackend::Redraw() {
  EnsureLargeEnough();
  renderer_.Invalidate();
  if (frame_) Send(renderer_.Render(*frame_));
}

void TerminalBackend::HandleSignals() {
  if (resized == 0 && resumed == 0) return;
  resized = 0;
  resumed = 0;
  DrainWakePipe();
  Redraw();
}

void TerminalBackend::Present(const ScreenFrame& frame) {
  HandleSignals();
  if (!frame_) frame_ = std::make_unique<ScreenFrame>();
  *frame_ = frame;
  Send(renderer_.Render(frame));
}

void TerminalBackend::Pump(int timeoutMs) {
  bool keyboard = false;
  bool wake = false;
  WaitReadable(timeoutMs, keyboard, wake);
  if (wake) DrainWakePipe();
  HandleSignals();
  if (keyboard) {
    std::uint8_t buffer[512];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) EndAsHungUp();
    std::vector<std::uint8_t> keys;
    for (ssize_t i = 0; i < n; ++i) decoder_.Feed(buffer[i], keys);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    lastByte_ = Clock::now();
  }
  if (decoder_.Pending() && Clock::now() - lastByte_ >= kEscTimeout) {
    std::vector<std::uint8_t> keys;
    decoder_.Timeout(keys);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
  }
}

void TerminalBackend::WaitForQueuedKey() {
  while (keys_.empty()) {
    int timeout = -1;
    if (decoder_.Pending()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(lastByte_ + kEscTimeout -
                                                                        Clock::now());
      timeout = left.count() > 0 ? static_cast<int>(left.count()) + 1 : 0;
    }
    Pump(timeout);
  }
}

bool TerminalBackend::KeyAvailable() {
  if (keys_.empty()) Pump(0);
  return !keys_.empty();
}

std::uint8_t TerminalBackend::ReadKey() {
  WaitForQueuedKey();
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void TerminalBackend::WaitForKey() { WaitForQueuedKey(); }

std::chrono::nanoseconds TerminalBackend::Now() { return Clock::now().time_since_epoch(); }

void TerminalBackend::StartTone(int) { Send("\a"); }

void TerminalBackend::StopTone() {}

void TerminalBackend::Delay(int milliseconds) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    // Keys typed meanwhile stay in the terminal's buffer; only signals are looked at.
    fd_set in;
    FD_ZERO(&in);
    FD_SET(wakePipe[0], &in);
    timeval wait{static_cast<time_t>(left / 1000), static_cast<suseconds_t>(left % 1000 * 1000)};
    if (select(wakePipe[0] + 1, &in, nullptr, nullptr, &wait) > 0) {
      DrainWakePipe();
      HandleSignals();
    }
  }
}

}  // namespace changes
