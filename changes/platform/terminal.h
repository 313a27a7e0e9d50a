// The console backend of a real terminal (POSIX): raw keyboard mode, the renderer on the
// terminal's normal screen, the key decoder, resizes, suspend and resume, and the terminal
// restored on every way out (normal end, Ctrl-C, SIGTERM, SIGHUP, SIGQUIT) by common's
// terminal guard. The signals it
// handles are unblocked when it takes over; their handlers never wait on the terminal. When the
// terminal goes (its input ends or cannot be read), the program ends as by SIGHUP.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>

#include "common/result.h"
#include "common/terminal_guard.h"
#include "platform/console_backend.h"
#include "platform/key_decoder.h"
#include "platform/renderer.h"

namespace changes {

class TerminalBackend : public ConsoleBackend {
 public:
  // True when standard input and output are both a terminal.
  static bool Available();
  // False for a terminal type (the value of TERM; null when it is not set) that cannot move
  // the cursor about: "dumb".
  static bool CanAddressCursor(const char* term);

  // Takes over the terminal (standard input and output); only one may exist at a time. With
  // `monochrome` no colour is sent: the screen is drawn with bold, blink and the terminal's
  // own colours (see WithoutColours). Fails when the terminal guard cannot be set up (see
  // common::TerminalGuard::Take), with the terminal left as it was.
  static common::Result<std::unique_ptr<TerminalBackend>> Open(bool monochrome);
  // Leaves the last frame in view, colours reset, and the terminal as it was found.
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const ScreenFrame& frame) override;
  bool KeyAvailable() override;
  Key ReadKey() override;
  void WaitForKey() override;
  std::chrono::nanoseconds Now() override;
  void StartTone(int hertz) override;
  void StopTone() override;
  void Delay(int milliseconds) override;
  bool ShowsColour() const override { return !monochrome_; }

 private:
  // Waits up to timeoutMs (-1: without end) for input or a signal, then takes what came.
  void Pump(int timeoutMs);
  // Blocks until a key is queued.
  void WaitForQueuedKey();
  // Resizes and resumes: redraws, and waits while the terminal is too small.
  void HandleSignals();
  void EnsureLargeEnough();
  void Redraw();
  void Send(const std::string& bytes);

  TerminalBackend(std::unique_ptr<common::TerminalGuard> guard, bool monochrome);

  // First, so that it gives the terminal back after the rest.
  std::unique_ptr<common::TerminalGuard> guard_;
  KeyDecoder decoder_;
  Renderer renderer_;
  std::deque<Key> keys_;
  std::unique_ptr<ScreenFrame> frame_;  // the last frame presented
  std::chrono::steady_clock::time_point lastByte_;
  bool monochrome_;
};

}  // namespace changes
