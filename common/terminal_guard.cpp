#include "common/terminal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "common/posix_io.h"

namespace common {
namespace {

// What the signal handlers need to put the terminal back. A handler can reach nothing but
// process-wide state, so this is the one such object of the guard; the guard that lives sets
// it up and clears it.
struct GuardState {
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t entered = 0;  // the program's settings are in force
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
  int fd = -1;
  termios original{};
  termios mode{};
  std::string_view leaveOnSignal;
  std::string_view leaveAtExit;
  int wake[2] = {-1, -1};
  bool atExitRegistered = false;
  struct sigaction previous[7]{};  // the four ending signals, SIGTSTP, SIGCONT, SIGWINCH
  bool installed[7]{};
};
GuardState state;

constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

void Wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(state.wake[1], &byte, 1);
}

// Writes what the terminal takes at once and drops the rest. Async-signal-safe.
void WriteWithoutWaiting(std::string_view bytes) {
  if (bytes.empty()) return;
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (flags < 0 || ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) != 0) return;
  [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
  ::fcntl(STDOUT_FILENO, F_SETFL, flags);
}

// The terminal as it was found, without waiting on it. Async-signal-safe.
void LeaveWithoutWaiting() {
  if (!state.entered) return;
  WriteWithoutWaiting(state.leaveOnSignal);
  ::tcsetattr(state.fd, TCSANOW, &state.original);
}

void OnEnding(int sig) {
  LeaveWithoutWaiting();
  state.entered = 0;
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void OnSuspend(int) {
  const int saved = errno;
  const bool entered = state.entered != 0;
  LeaveWithoutWaiting();
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // stops here until continued
  // Running again: after SIGCONT, or at once where the stop was refused (a process group
  // without a job-control shell). The mask is put back when the handler returns.
  ::signal(SIGTSTP, OnSuspend);
  if (entered) ::tcsetattr(state.fd, TCSANOW, &state.mode);
  state.resumed = 1;
  Wake();
  errno = saved;
}

void OnContinue(int) {
  const int saved = errno;
  if (state.entered) ::tcsetattr(state.fd, TCSANOW, &state.mode);
  state.resumed = 1;
  Wake();
  errno = saved;
}

void OnResize(int) {
  const int saved = errno;
  state.resized = 1;
  Wake();
  errno = saved;
}

// A program that calls exit() with its settings in force gets the terminal back all the same.
void LeaveAtExit() {
  if (!state.active || !state.entered) return;
  // Nothing is left to tell of a failure at exit.
  static_cast<void>(WriteAll(STDOUT_FILENO, state.leaveAtExit));
  ::tcsetattr(state.fd, TCSADRAIN, &state.original);
  state.entered = 0;
}

}  // namespace

namespace {

// The set-up of a guard that is already active: the settings, the wake pipe, the handlers.
// On a failure what is done stays recorded in `state`, for the guard's destructor to undo.
Status SetUp(const TerminalGuardOptions& options) {
  if (::tcgetattr(state.fd, &state.original) != 0) return Failure(errno, "tcgetattr");
  state.mode = state.original;
  if (::pipe(state.wake) != 0) {
    state.wake[0] = state.wake[1] = -1;
    return Failure(errno, "pipe");
  }
  for (int fd : state.wake) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0 ||
        ::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
      return Failure(errno, "fcntl");
    }
  }
  if (!state.atExitRegistered) state.atExitRegistered = std::atexit(LeaveAtExit) == 0;
  sigset_t handled;
  sigemptyset(&handled);
  for (std::size_t i = 0; i < std::size(kHandled); ++i) {
    const int sig = kHandled[i];
    if (sig == SIGWINCH && !options.watchResize) continue;
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0) return Failure(errno, "sigaction");
    if (options.keepIgnored && old.sa_handler == SIG_IGN && sig != SIGCONT) continue;
    struct sigaction action {};
    action.sa_handler = sig == SIGTSTP    ? OnSuspend
                        : sig == SIGCONT  ? OnContinue
                        : sig == SIGWINCH ? OnResize
                                          : OnEnding;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(sig, &action, &state.previous[i]) != 0) return Failure(errno, "sigaction");
    state.installed[i] = true;
    sigaddset(&handled, sig);
  }
  if (options.unblock && ::sigprocmask(SIG_UNBLOCK, &handled, nullptr) != 0) {
    return Failure(errno, "sigprocmask");
  }
  return Ok();
}

}  // namespace

Result<std::unique_ptr<TerminalGuard>> TerminalGuard::Take(const TerminalGuardOptions& options) {
  if (state.active) throw std::logic_error("a second terminal guard");
  state.fd = options.fd;
  state.leaveOnSignal = options.leaveOnSignal;
  state.leaveAtExit = options.leaveAtExit;
  state.entered = 0;
  state.resized = 0;
  state.resumed = 0;
  for (bool& installed : state.installed) installed = false;
  state.active = 1;
  // Made first, so that a failed set-up is undone by its destructor.
  std::unique_ptr<TerminalGuard> guard(new TerminalGuard());
  if (Status set = SetUp(options); !set) return std::move(set).error();
  return guard;
}

TerminalGuard::~TerminalGuard() {
  if (state.entered) ::tcsetattr(state.fd, TCSADRAIN, &state.original);
  state.entered = 0;
  for (std::size_t i = 0; i < std::size(kHandled); ++i) {
    if (state.installed[i]) ::sigaction(kHandled[i], &state.previous[i], nullptr);
    state.installed[i] = false;
  }
  for (int& fd : state.wake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  state.active = 0;
}

const termios& TerminalGuard::Original() const { return state.original; }

void TerminalGuard::Enter(const termios& mode) {
  state.mode = mode;
  state.entered = 1;
  ::tcsetattr(state.fd, TCSANOW, &state.mode);
}

void TerminalGuard::Leave() {
  ::tcsetattr(state.fd, TCSANOW, &state.original);
  state.entered = 0;
}

bool TerminalGuard::TakeResized() {
  const bool was = state.resized != 0;
  state.resized = 0;
  return was;
}

bool TerminalGuard::TakeResumed() {
  const bool was = state.resumed != 0;
  state.resumed = 0;
  return was;
}

int TerminalGuard::WakeFd() const { return state.wake[0]; }

void TerminalGuard::Drain() {
  char buffer[64];
  while (::read(state.wake[0], buffer, sizeof buffer) > 0) {
  }
}

void TerminalGuard::EndAs(int sig) {
  LeaveWithoutWaiting();
  state.entered = 0;
  ::signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);  // not reached for a signal whose default action ends the process
}

termios TerminalGuard::Raw(const termios& original) {
  termios raw = original;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

termios TerminalGuard::KeyAtATime(const termios& original) {
  termios key = original;
  key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  key.c_cc[VMIN] = 1;
  key.c_cc[VTIME] = 0;
  return key;
}

}  // namespace common
