/*
 * Serves a fixed text through one read position shared by lines and keys, so mixed calls continue
 * where the last one stopped. The source keeps its own copy of the text.
 */
#include "testing/string_input.h"

#include <optional>
#include <string>

#include "common/cp437.h"

namespace horoscope {
namespace {

class StringSource : public InputSource {
 public:
  explicit StringSource(std::string_view text) : text_(text) {}

  // The line feed stays on the line; a last line without one is returned as it is, and "a\n"
  // yields no empty line after it.
  std::optional<std::string> ReadLine() override {
    if (pos_ >= text_.size()) return std::nullopt;
    size_t end = text_.find('\n', pos_);
    end = end == std::string::npos ? text_.size() : end + 1;
    std::string line = text_.substr(pos_, end - pos_);
    pos_ = end;
    return line;
  }

  std::string ReadKey() override {
    if (pos_ >= text_.size()) return {};
    // A whole character: its lead byte and the continuation bytes that follow it.
    const size_t length = common::Utf8SequenceLength(static_cast<unsigned char>(text_[pos_]));
    // Starting at 1 guarantees progress on a malformed lead byte; a sequence cut short yields just
    // the bytes present.
    size_t n = 1;
    while (n < length && pos_ + n < text_.size() &&
           (static_cast<unsigned char>(text_[pos_ + n]) & 0xC0) == 0x80) {
      ++n;
    }
    std::string key = text_.substr(pos_, n);
    pos_ += n;
    return key;
  }

 private:
  std::string text_;
  size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<InputSource> MakeStringSource(std::string_view text) {
  return std::make_unique<StringSource>(text);
}

std::unique_ptr<Input> MakeStringInput(std::string_view text) {
  return std::make_unique<Input>(MakeStringSource(text));
}

}  // namespace horoscope
