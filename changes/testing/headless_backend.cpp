/*
 * Plays a scripted queue of keys to the console and logs tones and delays instead of performing
 * them. Keys leave the queue only through ReadKey; KeyAvailable and WaitForKey merely use up the
 * delay of the front key. Polls and blocking waits move the simulated clock, while Delay just
 * leaves an event.
 */
#include "testing/headless_backend.h"

#include "common/cp437.h"

namespace changes {
namespace {
// Polls of an empty script before a test is taken to be stuck.
constexpr long kStuckPolls = 5'000'000;
}  // namespace

void HeadlessBackend::AddKey(Key key, int afterPolls) {
  script_.push_back({key, afterPolls < 0 ? 0 : afterPolls});
}

void HeadlessBackend::Type(std::string_view keys) {
  while (!keys.empty()) {
    char32_t c = 0;
    const std::size_t used = common::DecodeUtf8(keys, c);
    AddKey(c == common::kNotUtf8 ? static_cast<unsigned char>(keys[0]) : c);
    // A byte that is not UTF-8 is dropped singly, so decoding resumes at the very next byte.
    keys.remove_prefix(c == common::kNotUtf8 ? 1 : used);
  }
}

void HeadlessBackend::AddSpecial(std::uint8_t scanCode, int afterPolls) {
  AddKey(27, afterPolls);
  AddKey(scanCode);
}

void HeadlessBackend::Present(const ScreenFrame& frame) {
  ++presents_;
  shown_ = frame;
  if (OnPresent) OnPresent(frame);
}

void HeadlessBackend::Record(std::string event) {
  events_.push_back(event);
  if (OnEvent) OnEvent(event);
}

bool HeadlessBackend::KeyAvailable() {
  // This one look after an Esc neither counts as a poll nor shortens the next key's delay, so a
  // delayed key leaves the Esc standing alone.
  if (afterEsc_) {
    afterEsc_ = false;
    return !script_.empty() && script_.front().afterPolls == 0;
  }
  ++polls_;
  ++now_;
  if (script_.empty()) {
    if (++emptyPolls_ > kStuckPolls) throw ScriptEnded();
    return false;
  }
  emptyPolls_ = 0;
  ScriptedKey& front = script_.front();
  if (front.afterPolls > 0) {
    --front.afterPolls;
    return false;
  }
  return true;
}

Key HeadlessBackend::ReadKey() {
  if (script_.empty()) throw ScriptEnded();
  const Key key = script_.front().key;
  script_.pop_front();
  afterEsc_ = key == 27;
  return key;
}

void HeadlessBackend::WaitForKey() {
  afterEsc_ = false;
  if (script_.empty()) throw ScriptEnded();
  now_ += std::chrono::nanoseconds(script_.front().afterPolls);
  // With its delay spent, the key is found by the next poll.
  script_.front().afterPolls = 0;
}

void HeadlessBackend::StartTone(int hertz) { Record("tone " + std::to_string(hertz)); }

void HeadlessBackend::StopTone() { Record("tone off"); }

void HeadlessBackend::Delay(int milliseconds) { Record("delay " + std::to_string(milliseconds)); }

}  // namespace changes
