#include "platform/key_decoder.h"

#include "common/cp437.h"

namespace changes {
namespace {

constexpr std::uint8_t kEsc = 27;

// Modifier bits of xterm's parameter (value - 1).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

enum EditKeyName {
  kUpKey,
  kDownKey,
  kRightKey,
  kLeftKey,
  kHomeKey,
  kEndKey,
  kPgUpKey,
  kPgDnKey,
  kInsKey,
  kDelKey,
  kKeyCount
};

// Scan codes of the editing keys: plain (also with Shift), with Ctrl, with Alt.
constexpr std::uint8_t kEditScan[kKeyCount][3] = {
    {0x48, 0x8D, 0x98},  // Up
    {0x50, 0x91, 0xA0},  // Down
    {0x4D, 0x74, 0x9D},  // Right
    {0x4B, 0x73, 0x9B},  // Left
    {0x47, 0x77, 0x97},  // Home
    {0x4F, 0x75, 0x9F},  // End
    {0x49, 0x84, 0x99},  // PgUp
    {0x51, 0x76, 0xA1},  // PgDn
    {0x52, 0x92, 0xA2},  // Ins
    {0x53, 0x93, 0xA3},  // Del
};

void Special(std::uint8_t scanCode, std::vector<Key>& out) {
  out.push_back(kEsc);
  out.push_back(scanCode);
}

void EditKey(EditKeyName key, int modifiers, std::vector<Key>& out) {
  int column = (modifiers & kAlt) ? 2 : (modifiers & kCtrl) ? 1 : 0;
  Special(kEditScan[key][column], out);
}

// Function key n (1 to 12).
void FunctionKey(int n, int modifiers, std::vector<Key>& out) {
  if (n < 1 || n > 12) return;
  if (n <= 10) {
    int base = (modifiers & kAlt)     ? 0x68
               : (modifiers & kCtrl)  ? 0x5E
               : (modifiers & kShift) ? 0x54
                                      : 0x3B;
    Special(static_cast<std::uint8_t>(base + n - 1), out);
  } else {
    int base = (modifiers & kAlt)     ? 0x8B
               : (modifiers & kCtrl)  ? 0x89
               : (modifiers & kShift) ? 0x87
                                      : 0x85;
    Special(static_cast<std::uint8_t>(base + n - 11), out);
  }
}

// Alt with an ordinary key, as the PC keyboard reports it; 0 when it has no scan code.
std::uint8_t AltScan(std::uint8_t byte) {
  static constexpr char kRows[] = "qwertyuiop";    // 0x10-0x19
  static constexpr char kHomeRow[] = "asdfghjkl";  // 0x1E-0x26
  static constexpr char kBottomRow[] = "zxcvbnm";  // 0x2C-0x32
  std::uint8_t c = byte;
  if (c >= 'A' && c <= 'Z') c = static_cast<std::uint8_t>(c - 'A' + 'a');
  for (int i = 0; kRows[i]; ++i)
    if (c == kRows[i]) return static_cast<std::uint8_t>(0x10 + i);
  for (int i = 0; kHomeRow[i]; ++i) {
    if (c == kHomeRow[i]) return static_cast<std::uint8_t>(0x1E + i);
  }
  for (int i = 0; kBottomRow[i]; ++i) {
    if (c == kBottomRow[i]) return static_cast<std::uint8_t>(0x2C + i);
  }
  if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(0x78 + c - '1');
  if (c == '0') return 0x81;
  if (c == '-') return 0x82;
  if (c == '=') return 0x83;
  if (c == 13 || c == 10) return 0x1C;
  if (c == 8 || c == 0x7F) return 0x0E;
  return 0;
}

// The cursor keys, Home, End and F1 to F4, which CSI and SS3 sequences name by the same final
// letters. Returns false for any other letter.
bool LetterKey(std::uint8_t final, int modifiers, std::vector<Key>& out) {
  switch (final) {
    case 'A':
      EditKey(kUpKey, modifiers, out);
      return true;
    case 'B':
      EditKey(kDownKey, modifiers, out);
      return true;
    case 'C':
      EditKey(kRightKey, modifiers, out);
      return true;
    case 'D':
      EditKey(kLeftKey, modifiers, out);
      return true;
    case 'H':
      EditKey(kHomeKey, modifiers, out);
      return true;
    case 'F':
      EditKey(kEndKey, modifiers, out);
      return true;
    case 'P':
      FunctionKey(1, modifiers, out);
      return true;
    case 'Q':
      FunctionKey(2, modifiers, out);
      return true;
    case 'R':
      FunctionKey(3, modifiers, out);
      return true;
    case 'S':
      FunctionKey(4, modifiers, out);
      return true;
    default:
      return false;
  }
}

}  // namespace

void KeyDecoder::Reset() {
  state_ = State::kGround;
  params_.clear();
  paramStarted_ = false;
  privateMarker_ = false;
  intermediate_ = false;
  utf8_.clear();
  utf8Length_ = 0;
}

void KeyDecoder::Ground(std::uint8_t byte, std::vector<Key>& out) {
  if (byte == kEsc) {
    state_ = State::kEsc;
    return;
  }
  if (byte == 0x7F) {
    out.push_back(8);  // the Backspace key of most terminals
    return;
  }
  if (byte == 10) {
    out.push_back(13);  // Ctrl-J, or a line feed where Enter is expected
    return;
  }
  if (byte == 0) return;  // no key has code 0
  if (byte < 0x80) {
    out.push_back(byte);
    return;
  }
  // The lead byte of a UTF-8 character.
  utf8Length_ = common::Utf8SequenceLength(byte);
  if (utf8Length_ == 0) {
    out.push_back('?');
    return;
  }
  utf8_.assign(1, static_cast<char>(byte));
  state_ = State::kUtf8;
}

void KeyDecoder::Feed(std::uint8_t byte, std::vector<Key>& out) {
  switch (state_) {
    case State::kGround:
      Ground(byte, out);
      return;
    case State::kEsc:
      if (byte == '[') {
        state_ = State::kCsi;
        return;
      }
      if (byte == 'O') {
        state_ = State::kSs3;
        return;
      }
      if (byte == kEsc) {  // Esc pressed twice: the first stands alone
        out.push_back(kEsc);
        return;
      }
      Reset();
      if (std::uint8_t alt = AltScan(byte)) {
        Special(alt, out);
      } else {
        out.push_back(kEsc);
        Ground(byte, out);
      }
      return;
    case State::kCsi:
      if (byte == '[' && params_.empty() && !paramStarted_ && !privateMarker_) {
        state_ = State::kCsiBracket;  // the Linux console's F1 to F5
        return;
      }
      if (byte >= '0' && byte <= '9') {
        if (!paramStarted_) {
          params_.push_back(0);
          paramStarted_ = true;
        }
        params_.back() = params_.back() * 10 + (byte - '0');
        if (params_.back() > 9999) params_.back() = 9999;
        return;
      }
      if (byte == ';' || byte == ':') {
        if (!paramStarted_) params_.push_back(0);
        paramStarted_ = false;
        return;
      }
      if (byte >= '<' && byte <= '?') {
        privateMarker_ = true;
        return;
      }
      if (byte >= 0x20 && byte <= 0x2F) {
        intermediate_ = true;
        return;
      }
      if (byte >= 0x40 && byte <= 0x7E) {
        FinishCsi(byte, out);
        return;
      }
      Reset();  // not a sequence after all: drop it and read the byte afresh
      Ground(byte, out);
      return;
    case State::kCsiBracket:
      Reset();
      if (byte >= 'A' && byte <= 'E') FunctionKey(byte - 'A' + 1, 0, out);
      return;
    case State::kSs3:
      if (byte >= '0' && byte <= '9') {  // a modifier, as some terminals send it
        params_.assign({1, byte - '0'});
        return;
      }
      FinishSs3(byte, out);
      return;
    case State::kUtf8: {
      utf8_ += static_cast<char>(byte);
      char32_t c = common::kNotUtf8;
      if (common::DecodeUtf8(utf8_, c) < utf8_.size()) {  // the byte cannot continue it
        Reset();
        out.push_back('?');
        Ground(byte, out);
        return;
      }
      if (utf8_.size() < utf8Length_) return;
      Reset();
      if (c == common::kNotUtf8) {
        out.push_back('?');  // over-long forms and surrogates are not UTF-8
      } else if (c >= 0xA0) {
        out.push_back(c);
      }
      // (A C1 control, U+0080 to U+009F, is no key.)
      return;
    }
  }
}

void KeyDecoder::FinishCsi(std::uint8_t final, std::vector<Key>& out) {
  const std::vector<int> params = params_;
  const bool ignore = privateMarker_ || intermediate_;
  Reset();
  if (ignore) return;
  const int first = params.empty() ? 0 : params[0];
  const int modifiers = params.size() >= 2 && params[1] >= 1 ? params[1] - 1 : 0;
  if (LetterKey(final, modifiers, out)) return;
  switch (final) {
    case 'Z':
      Special(scan::kShiftTab, out);
      return;
    case '~':
      break;
    default:
      return;  // a report or an unknown key: nothing typed
  }
  switch (first) {
    case 1:
    case 7:
      EditKey(kHomeKey, modifiers, out);
      return;
    case 2:
      EditKey(kInsKey, modifiers, out);
      return;
    case 3:
      EditKey(kDelKey, modifiers, out);
      return;
    case 4:
    case 8:
      EditKey(kEndKey, modifiers, out);
      return;
    case 5:
      EditKey(kPgUpKey, modifiers, out);
      return;
    case 6:
      EditKey(kPgDnKey, modifiers, out);
      return;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      FunctionKey(first - 10, modifiers, out);
      return;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      FunctionKey(first - 11, modifiers, out);
      return;
    case 23:
    case 24:
      FunctionKey(first - 12, modifiers, out);
      return;
    case 25:
    case 26:
      FunctionKey(first - 22, kShift, out);
      return;  // rxvt: Shift-F3, F4
    case 28:
    case 29:
      FunctionKey(first - 23, kShift, out);
      return;  // Shift-F5, F6
    case 31:
    case 32:
    case 33:
    case 34:
      FunctionKey(first - 24, kShift, out);  // Shift-F7 to F10
      return;
    default:
      return;
  }
}

void KeyDecoder::FinishSs3(std::uint8_t final, std::vector<Key>& out) {
  const int modifiers = params_.size() >= 2 && params_[1] >= 1 ? params_[1] - 1 : 0;
  Reset();
  if (LetterKey(final, modifiers, out)) return;
  switch (final) {
    case 'M':
      out.push_back(13);
      return;  // keypad Enter in application mode
    default:
      break;
  }
  // The keypad in application mode: the characters on its keys.
  if (final >= 'p' && final <= 'y') {
    out.push_back(static_cast<std::uint8_t>('0' + final - 'p'));
    return;
  }
  static constexpr char kKeypad[] = "*+,-./";  // SS3 j to o
  if (final >= 'j' && final <= 'o') out.push_back(static_cast<std::uint8_t>(kKeypad[final - 'j']));
}

void KeyDecoder::Timeout(std::vector<Key>& out) {
  switch (state_) {
    case State::kEsc:
      out.push_back(kEsc);
      break;
    case State::kCsi:
      if (params_.empty() && !paramStarted_ && !privateMarker_ && !intermediate_) {
        Special(0x1A, out);  // Alt-[
      }
      break;
    case State::kSs3:
      if (params_.empty()) Special(0x18, out);  // Alt-O
      break;
    case State::kUtf8:
      out.push_back('?');
      break;
    default:
      break;
  }
  Reset();
}

}  // namespace changes
