// The headless screen of the tests: keeps the CP437 text, each clear recorded as a form feed.
// Made with Encoding::kUtf8 it keeps UTF-8 as the terminal screen delivers it: CP437 text
// translated, typed text as typed.
#pragma once

#include <string>
#include <string_view>

#include "common/cp437.h"
#include "platform/stream.h"

namespace horoscope {

class MemoryScreen : public Screen {
 public:
  explicit MemoryScreen(Encoding encoding = Encoding::kCp437) : encoding_(encoding) {}
  void Write(std::string_view text) override {
    if (encoding_ == Encoding::kUtf8) {
      text_ += common::Cp437ToUtf8(text);
    } else {
      text_.append(text);
    }
  }
  void WriteUtf8(std::string_view text) override {
    if (encoding_ == Encoding::kUtf8) {
      text_.append(text);
    } else {
      OutputStream::WriteUtf8(text);
    }
  }
  Encoding TextEncoding() const override { return encoding_; }
  void Clear() override { text_ += '\f'; }
  const std::string& Text() const { return text_; }
  void Reset() { text_.clear(); }

 private:
  Encoding encoding_;
  std::string text_;
};

}  // namespace horoscope
