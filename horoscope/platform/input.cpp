#include "platform/input.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>

#include "common/cp437.h"

namespace horoscope {

namespace {

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the parts of one answer in turn, as "%d" and "/" of a scanf pattern would.
class AnswerParser {
 public:
  explicit AnswerParser(std::string_view text) : text_(text) {}

  struct Number {
    int value;
    int digits;  // how many digits it was typed with
  };

  // White space, then an optional sign and digits; a value beyond int is held at its limit.
  // Nothing, and the reading where it stood, when no number stands there.
  std::optional<Number> ReadNumber() {
    SkipWhite();
    size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) {
      negative = text_[p] == '-';
      ++p;
    }
    if (p >= text_.size() || !IsDigit(text_[p])) return std::nullopt;
    long long magnitude = 0;
    for (; p < text_.size() && IsDigit(text_[p]); ++p) {
      if (magnitude <= static_cast<long long>(INT_MAX) + 1)
        magnitude = magnitude * 10 + (text_[p] - '0');
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    size_t first = pos_;
    while (!IsDigit(text_[first])) ++first;
    const Number number{static_cast<int>(std::clamp<long long>(signedValue, INT_MIN, INT_MAX)),
                        static_cast<int>(p - first)};
    pos_ = p;
    return number;
  }

  // A slash right where the reading stands.
  bool Slash() {
    if (pos_ >= text_.size() || text_[pos_] != '/') return false;
    ++pos_;
    return true;
  }

  // Nothing but white space is left.
  bool AtEnd() {
    SkipWhite();
    return pos_ == text_.size();
  }

 private:
  void SkipWhite() {
    while (pos_ < text_.size() && IsWhite(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

Input::Input(std::unique_ptr<InputSource> source) : source_(std::move(source)) {}

bool Input::Fill() {
  if (pos_ < line_.size()) return true;
  line_.clear();
  raw_.clear();
  rawAt_.assign(1, 0);
  pos_ = 0;
  if (!ShownBeforeRead()) return false;
  std::optional<std::string> read = source_->ReadLine();
  if (!read || read->empty()) {
    atEnd_ = true;
    return false;
  }
  std::string raw = std::move(*read);
  // A DOS line end counts as a plain one.
  if (raw.size() >= 2 && raw[raw.size() - 2] == '\r' && raw.back() == '\n') {
    raw.erase(raw.size() - 2, 1);
  }
  // CP437, one byte per character typed ('?' for one the code page lacks, or for bytes that
  // are not UTF-8), and where each character came from.
  raw_ = std::move(raw);
  rawAt_.clear();
  for (size_t at = 0; at < raw_.size();) {
    char32_t character = 0;
    const size_t used = common::DecodeUtf8(std::string_view(raw_).substr(at), character);
    const auto mapped =
        character == common::kNotUtf8 ? std::nullopt : common::UnicodeToCp437(character);
    line_ += mapped ? static_cast<char>(*mapped) : '?';
    rawAt_.push_back(at);
    at += used;
  }
  rawAt_.push_back(raw_.size());
  return true;
}

bool Input::SkipWhiteSpace() {
  for (;;) {
    if (!Fill()) return false;
    while (pos_ < line_.size() && IsWhite(line_[pos_])) ++pos_;
    if (pos_ < line_.size()) return true;
  }
}

std::optional<InputText> Input::ReadLine(size_t bufferSize) {
  if (!Fill()) return std::nullopt;
  const size_t end = line_.find('\n', pos_);
  const size_t stop = end == std::string::npos ? line_.size() : end;
  const size_t room = bufferSize > 0 ? bufferSize - 1 : 0;
  InputText line;
  line.text.assign(line_, pos_, std::min(stop - pos_, room));
  line.typed.assign(raw_, rawAt_[pos_], rawAt_[pos_ + line.text.size()] - rawAt_[pos_]);
  pos_ = end == std::string::npos ? line_.size() : end + 1;
  return line;
}

std::optional<InputText> Input::ReadWord(size_t bufferSize) {
  if (!SkipWhiteSpace()) return std::nullopt;
  const size_t room = bufferSize > 0 ? bufferSize - 1 : 0;
  const size_t start = pos_;
  InputText word;
  while (pos_ < line_.size() && !IsWhite(line_[pos_])) {
    if (word.text.size() < room) word.text += line_[pos_];
    ++pos_;
  }
  word.typed.assign(raw_, rawAt_[start], rawAt_[start + word.text.size()] - rawAt_[start]);
  return word;
}

std::optional<InputText> Input::ReadAnswer(size_t bufferSize) {
  // A rest of the line that is only white space (the line end after a command) is no answer.
  size_t p = pos_;
  while (p < line_.size() && IsWhite(line_[p])) ++p;
  if (p >= line_.size()) pos_ = line_.size();
  return ReadLine(bufferSize);
}

std::optional<std::string> Input::ReadAnswerWord(size_t bufferSize) {
  const std::optional<InputText> answer = ReadAnswer();
  if (!answer) return std::nullopt;
  const std::string& text = answer->text;
  size_t p = 0;
  while (p < text.size() && IsWhite(text[p])) ++p;
  const size_t room = bufferSize > 0 ? bufferSize - 1 : 0;
  std::string word;
  for (; p < text.size() && !IsWhite(text[p]) && word.size() < room; ++p) word += text[p];
  return word;
}

common::Result<int, AnswerFault> Input::ReadInt() {
  const std::optional<InputText> answer = ReadAnswer();
  if (!answer) return AnswerFault::kEnd;
  AnswerParser parse(answer->text);
  const std::optional<AnswerParser::Number> number = parse.ReadNumber();
  if (!number || !parse.AtEnd()) return AnswerFault::kRefused;
  return number->value;
}

common::Result<TypedDate, AnswerFault> Input::ReadDate() {
  const std::optional<InputText> answer = ReadAnswer();
  if (!answer) return AnswerFault::kEnd;
  AnswerParser parse(answer->text);
  const std::optional<AnswerParser::Number> d = parse.ReadNumber();
  if (!d || !parse.Slash()) return AnswerFault::kRefused;
  const std::optional<AnswerParser::Number> m = parse.ReadNumber();
  if (!m || !parse.Slash()) return AnswerFault::kRefused;
  const std::optional<AnswerParser::Number> y = parse.ReadNumber();
  if (!y || !parse.AtEnd()) return AnswerFault::kRefused;
  return TypedDate{d->value, m->value, y->value, y->digits};
}

bool Input::ShownBeforeRead() {
  if (flush_ == nullptr) return true;
  flush_->Flush();
  if (flush_->Error() == 0) return true;
  // Nobody sees the prompt: nothing more is read, as at the end of input.
  atEnd_ = true;
  return false;
}

std::optional<InputText> Input::ReadName() {
  if (!SkipWhiteSpace()) return std::nullopt;
  const size_t end = line_.find('\n', pos_);
  size_t stop = end == std::string::npos ? line_.size() : end;
  while (stop > pos_ && IsWhite(line_[stop - 1])) --stop;
  InputText name;
  name.text.assign(line_, pos_, stop - pos_);
  name.typed.assign(raw_, rawAt_[pos_], rawAt_[stop] - rawAt_[pos_]);
  pos_ = end == std::string::npos ? line_.size() : end + 1;
  return name;
}

std::string Input::ReadKey() {
  if (!ShownBeforeRead()) return {};
  std::string key = source_->ReadKey();
  if (key.empty()) {
    atEnd_ = true;
    return key;
  }
  if (key[0] == '\x1b') return key;
  return common::Utf8ToCp437(key);
}

}  // namespace horoscope
