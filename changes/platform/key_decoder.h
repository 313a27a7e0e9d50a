// Turns the bytes a terminal sends for the keyboard into the program's keys: typed characters
// (UTF-8 decoded; bytes that are not UTF-8 become '?', a C1 control no key), and Esc followed
// by the PC scan code for a special key (cursor and function keys, Home, End, PgUp, PgDn, Ins,
// Del, Alt combinations). Understands the escape sequences of xterm-like terminals (CSI and
// SS3, with modifiers), the Linux console and Terminal.app.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console_backend.h"

namespace changes {

// PC scan codes the decoder produces for common keys.
namespace scan {
inline constexpr std::uint8_t kF1 = 0x3B;  // F1 to F10 are 0x3B to 0x44
inline constexpr std::uint8_t kF11 = 0x85;
inline constexpr std::uint8_t kF12 = 0x86;
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPgUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPgDn = 0x51;
inline constexpr std::uint8_t kIns = 0x52;
inline constexpr std::uint8_t kDel = 0x53;
inline constexpr std::uint8_t kShiftTab = 0x0F;
}  // namespace scan

class KeyDecoder {
 public:
  // Feeds one byte; the keys it completes are appended to out.
  void Feed(std::uint8_t byte, std::vector<Key>& out);
  // True while bytes wait for more: an Esc that may begin a sequence, a sequence or a UTF-8
  // character not yet complete.
  bool Pending() const { return state_ != State::kGround; }
  // No byte came within the Esc timeout: a lone Esc is Esc, Esc and one byte an Alt key,
  // anything else incomplete is dropped.
  void Timeout(std::vector<Key>& out);

 private:
  enum class State { kGround, kEsc, kCsi, kCsiBracket, kSs3, kUtf8 };

  void Ground(std::uint8_t byte, std::vector<Key>& out);
  void FinishCsi(std::uint8_t final, std::vector<Key>& out);
  void FinishSs3(std::uint8_t final, std::vector<Key>& out);
  void Reset();

  State state_ = State::kGround;
  std::vector<int> params_;
  bool paramStarted_ = false;
  bool privateMarker_ = false;  // '<', '=', '>' or '?': a report or mouse event, not a key
  bool intermediate_ = false;
  std::string utf8_;            // the bytes of a UTF-8 character so far
  std::size_t utf8Length_ = 0;  // and how many it has
};

}  // namespace changes
