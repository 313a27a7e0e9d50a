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
#include <optional>
#include <string>

#include "common/posix_io.h"
#include "common/terminal_guard.h"
#include "platform/monochrome.h"

namespace changes {
namespace {

using Clock = std::chrono::steady_clock;

// How long an Esc waits for the rest of a sequence before it counts as the Esc key.
constexpr auto kEscTimeout = std::chrono::milliseconds(50);

// Written when the program is ended or stopped by a signal: colours reset, cursor shown, and
// the shell's next line below the 25 rows of the screen.
constexpr char kSignalLeave[] = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

common::TerminalGuardOptions GuardOptions() {
  common::TerminalGuardOptions options;
  options.fd = STDIN_FILENO;
  options.leaveOnSignal = std::string_view(kSignalLeave, sizeof kSignalLeave - 1);
  options.leaveAtExit = std::string_view(kTerminalLeave, sizeof kTerminalLeave - 1);
  options.unblock = true;
  options.watchResize = true;
  return options;
}

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// The size the terminal tells; nothing when it tells none.
std::optional<TerminalSize> SizeOfTerminal() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_col, size.ws_row};
}

bool LargeEnough() {
  const std::optional<TerminalSize> size = SizeOfTerminal();
  // A terminal that does not tell its size is taken to be large enough.
  if (!size) return true;
  return size->columns >= kScreenColumns && size->rows >= kScreenRows;
}

std::string EnlargeRequest() {
  const auto [columns, rows] = SizeOfTerminal().value_or(TerminalSize{});
  std::string text = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  text += "The Changes of Tavrel needs a terminal\r\n";
  text += "of at least 80 columns and 25 rows;\r\n";
  text += "this one has " + std::to_string(columns) + " x " + std::to_string(rows) + ".\r\n";
  text += "\r\nPlease make the window larger (or the\r\n";
  text += "font smaller). The program goes on as\r\n";
  text += "soon as it fits. Ctrl-C ends it.\r\n";
  return text;
}

// What can be read after a wait.
struct Readable {
  bool keyboard = false;
  bool wake = false;  // the wake pipe: a resize or a resume
};

// Waits up to timeoutMs (-1: without end) until the keyboard or the wake pipe can be read;
// neither after a timeout or an interrupting signal. select() rather than poll(), which does
// not serve terminals on every system (macOS).
Readable WaitReadable(int wakeFd, int timeoutMs) {
  fd_set in;
  FD_ZERO(&in);
  FD_SET(STDIN_FILENO, &in);
  FD_SET(wakeFd, &in);
  timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  const int ready = select(std::max(STDIN_FILENO, wakeFd) + 1, &in, nullptr, nullptr,
                           timeoutMs < 0 ? nullptr : &wait);
  return {ready > 0 && FD_ISSET(STDIN_FILENO, &in) != 0, ready > 0 && FD_ISSET(wakeFd, &in) != 0};
}

}  // namespace

bool TerminalBackend::Available() {
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

bool TerminalBackend::CanAddressCursor(const char* term) {
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

common::Result<std::unique_ptr<TerminalBackend>> TerminalBackend::Open(bool monochrome) {
  common::Result<std::unique_ptr<common::TerminalGuard>> guard =
      common::TerminalGuard::Take(GuardOptions());
  if (!guard) return std::move(guard).error();
  return std::unique_ptr<TerminalBackend>(
      new TerminalBackend(std::move(guard).value(), monochrome));
}

TerminalBackend::TerminalBackend(std::unique_ptr<common::TerminalGuard> guard, bool monochrome)
    : guard_(std::move(guard)), monochrome_(monochrome) {
  guard_->Enter(common::TerminalGuard::Raw(guard_->Original()));
  if (!LargeEnough()) {
    // xterm and some others resize on request; the others wait for the user.
    Send("\x1b[8;25;80t");
    WaitReadable(guard_->WakeFd(), 200);
    guard_->Drain();
    guard_->TakeResized();
  }
  EnsureLargeEnough();
}

// The guard then puts the terminal's settings and the signal handlers back.
TerminalBackend::~TerminalBackend() { Send(kTerminalLeave); }

void TerminalBackend::Send(const std::string& bytes) {
  // A terminal that takes no more shows it by itself; the program goes on to its end.
  static_cast<void>(common::WriteAll(STDOUT_FILENO, monochrome_ ? WithoutColours(bytes) : bytes));
}

void TerminalBackend::EnsureLargeEnough() {
  if (LargeEnough()) return;
  renderer_.Invalidate();
  Send(EnlargeRequest());
  while (!LargeEnough()) {
    const auto [keyboard, wake] = WaitReadable(guard_->WakeFd(), -1);
    if (wake) {
      guard_->Drain();
      guard_->TakeResized();
      guard_->TakeResumed();
      if (!LargeEnough()) Send(EnlargeRequest());
    }
    if (keyboard) {
      char buffer[256];  // keys typed meanwhile are not for the program
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) guard_->EndAs(SIGHUP);
    }
  }
}

void TerminalBackend::Redraw() {
  EnsureLargeEnough();
  renderer_.Invalidate();
  if (frame_) Send(renderer_.Render(*frame_));
}

void TerminalBackend::HandleSignals() {
  // Both are taken, so that one redraw serves both.
  const bool resized = guard_->TakeResized();
  const bool resumed = guard_->TakeResumed();
  if (!resized && !resumed) return;
  guard_->Drain();
  Redraw();
}

void TerminalBackend::Present(const ScreenFrame& frame) {
  HandleSignals();
  if (!frame_) frame_ = std::make_unique<ScreenFrame>();
  *frame_ = frame;
  Send(renderer_.Render(frame));
}

void TerminalBackend::Pump(int timeoutMs) {
  const auto [keyboard, wake] = WaitReadable(guard_->WakeFd(), timeoutMs);
  if (wake) guard_->Drain();
  HandleSignals();
  if (keyboard) {
    std::uint8_t buffer[512];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) guard_->EndAs(SIGHUP);
    std::vector<Key> keys;
    // An Esc read on its own longer ago than the timeout stands alone, however late this
    // read comes (a busy machine): what follows it is another key, not the rest of a sequence.
    if (n > 0 && decoder_.Pending() && Clock::now() - lastByte_ >= kEscTimeout) {
      decoder_.Timeout(keys);
    }
    for (ssize_t i = 0; i < n; ++i) decoder_.Feed(buffer[i], keys);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    lastByte_ = Clock::now();
  }
  if (decoder_.Pending() && Clock::now() - lastByte_ >= kEscTimeout) {
    std::vector<Key> keys;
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

Key TerminalBackend::ReadKey() {
  WaitForQueuedKey();
  const Key key = keys_.front();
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
    FD_SET(guard_->WakeFd(), &in);
    timeval wait{static_cast<time_t>(left / 1000), static_cast<suseconds_t>(left % 1000 * 1000)};
    if (select(guard_->WakeFd() + 1, &in, nullptr, nullptr, &wait) > 0) {
      guard_->Drain();
      HandleSignals();
    }
  }
}

}  // namespace changes
