// The console backend for tests: a script of keys in, a log of tones and delays out.
// The frame itself is read from the console's cell buffer.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console_backend.h"

namespace changes {

class HeadlessBackend : public ConsoleBackend {
 public:
  // Thrown when the program waits for a key and the script has none left (or polls without
  // end for one), so that a test with too short a script fails instead of hanging.
  struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("key script ended") {}
  };

  // Adds a key to the script. The first afterPolls calls of KeyAvailable that find it at the
  // front of the script report no key; the next finds it. A wait that blocks (ReadKey,
  // WaitForKey) takes it at once. The look for a scan code right after an Esc is read is not
  // a poll: it finds the next key only when that is due at once.
  void AddKey(Key key, int afterPolls = 0);
  // Each character (UTF-8) a key, available at once; bytes that are not UTF-8 each a key of
  // their own value.
  void Type(std::string_view keys);
  // A special key: Esc and the scan code, arriving together.
  void AddSpecial(std::uint8_t scanCode, int afterPolls = 0);
  std::size_t KeysLeft() const { return script_.size(); }

  // "tone 1000", "tone off", "delay 500" in the order they happened.
  const std::vector<std::string>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // Calls of KeyAvailable so far.
  long Polls() const { return polls_; }

  // The clock: unless `clock` is set, one that stands still but for keys: each poll that
  // counts takes a nanosecond, and a blocking wait for a key due after n polls takes n, so a
  // key a script adds after n polls is read n + 1 nanoseconds into a wait for it.
  std::chrono::nanoseconds Now() override { return clock ? clock() : now_; }
  std::function<std::chrono::nanoseconds()> clock;
  int Presents() const { return presents_; }
  // The frame as last shown (what the user saw at the last wait).
  const ScreenFrame& Shown() const { return shown_; }
  // Called with each event as it happens, e.g. to look at the screen during a delay.
  std::function<void(const std::string&)> OnEvent;
  // Called with each frame as it is shown.
  std::function<void(const ScreenFrame&)> OnPresent;

  void Present(const ScreenFrame& frame) override;
  bool KeyAvailable() override;
  Key ReadKey() override;
  void WaitForKey() override;
  void StartTone(int hertz) override;
  void StopTone() override;
  void Delay(int milliseconds) override;
  bool ShowsColour() const override { return showsColour; }
  // False for a screen without colour (NO_COLOR).
  bool showsColour = true;

 private:
  void Record(std::string event);

  struct ScriptedKey {
    Key key;
    int afterPolls;
  };
  std::deque<ScriptedKey> script_;
  std::vector<std::string> events_;
  long polls_ = 0;
  std::chrono::nanoseconds now_{0};
  long emptyPolls_ = 0;
  bool afterEsc_ = false;
  int presents_ = 0;
  ScreenFrame shown_;
};

}  // namespace changes
