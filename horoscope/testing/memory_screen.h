// The headless screen of the tests: keeps the CP437 text, each clear recorded as a form feed.
#pragma once

#include <string>
#include <string_view>

#include "platform/stream.h"

namespace horoscope {

class MemoryScreen : public Screen {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  void Clear() override { text_ += '\f'; }
  const std::string& Text() const { return text_; }
  void Reset() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace horoscope
