// The terminal put back as it was found on every way out: a normal end, exit(), and each
// signal that ends or stops the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT; SIGTSTP, after
// which the program's own settings come back on SIGCONT). A signal that ends the program is
// raised again with its default action once the terminal is restored, so the parent sees it.
#pragma once

#include <termios.h>

#include <memory>
#include <string_view>

#include "common/result.h"

namespace common {

struct TerminalGuardOptions {
  int fd = 0;  // the terminal (its settings are those of the whole terminal)
  // Written to standard output, without waiting on it, before the settings are restored on a
  // signal (a handler must never wait on a terminal that has stopped reading). Static text.
  std::string_view leaveOnSignal;
  // Written in full at exit() while the program's settings are in force. Static text.
  std::string_view leaveAtExit;
  // A signal ignored when the program started (nohup) stays ignored.
  bool keepIgnored = false;
  // The handled signals are unblocked, so that a mask inherited from the starting process
  // does not keep them from the handlers.
  bool unblock = false;
  // SIGWINCH is watched as well (TakeResized).
  bool watchResize = false;
};

// One at a time; a second while one lives is a fault of the program (std::logic_error).
class TerminalGuard {
 public:
  // Takes the terminal's present settings as those to put back, makes the wake pipe and
  // installs the handlers. Every system call of that is checked here: when one fails, the
  // error names it (its subject is "tcgetattr", "pipe", "fcntl", "sigaction" or
  // "sigprocmask") with the system's reason, and what was done is undone (the handlers back,
  // the pipe closed), so that no guard is half made.
  static Result<std::unique_ptr<TerminalGuard>> Take(const TerminalGuardOptions& options);
  // Puts the settings back (after the output has drained) and the earlier handlers.
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  const termios& Original() const;
  // Puts the terminal in `mode`, which also comes back after a stop.
  void Enter(const termios& mode);
  // Back to the settings found.
  void Leave();

  // Whether a resize or a resume came since the last call; each call clears it.
  bool TakeResized();
  bool TakeResumed();
  // Readable after a resize or a resume, for a select() beside the keyboard; Drain empties it.
  int WakeFd() const;
  void Drain();

  // Ends the program as signal `sig` ends it, the terminal restored first (without waiting on
  // it), also when `sig` is blocked.
  [[noreturn]] void EndAs(int sig);

  // Raw keys: no echo, no line editing, no input or output translation, 8 bits; the signal keys
  // (Ctrl-C, Ctrl-Z, Ctrl-\) keep their signals.
  static termios Raw(const termios& original);
  // One key at a time, without echo; everything else as found.
  static termios KeyAtATime(const termios& original);

 private:
  TerminalGuard() = default;
};

}  // namespace common
