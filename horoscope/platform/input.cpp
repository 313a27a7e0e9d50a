#include "platform/input.h"

#include <climits>
#include <utility>

#include "common/cp437.h"

namespace horoscope {

namespace {

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Input::Input(std::unique_ptr<InputSource> source) : source_(std::move(source)) {}

bool Input::Fill() {
  if (pos_ < line_.size()) return true;
  line_.clear();
  pos_ = 0;
  if (flush_ != nullptr) flush_->Flush();
  std::string raw;
  if (!source_->ReadLine(raw) || raw.empty()) {
    atEnd_ = true;
    return false;
  }
  // A DOS line end counts as a plain one.
  if (raw.size() >= 2 && raw[raw.size() - 2] == '\r' && raw.back() == '\n') {
    raw.erase(raw.size() - 2, 1);
  }
  line_ = common::Utf8ToCp437(raw);
  return true;
}

void Input::DiscardLine() {
  const size_t end = line_.find('\n', pos_);
  pos_ = end == std::string::npos ? line_.size() : end + 1;
}

bool Input::SkipWhiteSpace() {
  for (;;) {
    if (!Fill()) return false;
    while (pos_ < line_.size() && IsWhite(line_[pos_])) ++pos_;
    if (pos_ < line_.size()) return true;
  }
}

bool Input::ReadLine(std::string& line, size_t bufferSize) {
  line.clear();
  if (!Fill()) return false;
  const size_t end = line_.find('\n', pos_);
  const size_t stop = end == std::string::npos ? line_.size() : end;
  const size_t room = bufferSize > 0 ? bufferSize - 1 : 0;
  line.assign(line_, pos_, std::min(stop - pos_, room));
  pos_ = end == std::string::npos ? line_.size() : end + 1;
  return true;
}

bool Input::ReadWord(std::string& word, size_t bufferSize) {
  word.clear();
  if (!SkipWhiteSpace()) return false;
  const size_t room = bufferSize > 0 ? bufferSize - 1 : 0;
  while (pos_ < line_.size() && !IsWhite(line_[pos_])) {
    if (word.size() < room) word += line_[pos_];
    ++pos_;
  }
  return true;
}

bool Input::ReadNumber(int& value) {
  size_t p = pos_;
  bool negative = false;
  if (p < line_.size() && (line_[p] == '+' || line_[p] == '-')) {
    negative = line_[p] == '-';
    ++p;
  }
  if (p >= line_.size() || !IsDigit(line_[p])) return false;
  long long magnitude = 0;
  for (; p < line_.size() && IsDigit(line_[p]); ++p) {
    if (magnitude <= static_cast<long long>(INT_MAX) + 1)
      magnitude = magnitude * 10 + (line_[p] - '0');
  }
  long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT_MAX) signedValue = INT_MAX;
  if (signedValue < INT_MIN) signedValue = INT_MIN;
  value = static_cast<int>(signedValue);
  pos_ = p;
  return true;
}

ReadStatus Input::ReadInt(int& value) {
  if (!SkipWhiteSpace()) return ReadStatus::kEnd;
  if (!ReadNumber(value)) {
    DiscardLine();
    return ReadStatus::kRefused;
  }
  return ReadStatus::kOk;
}

ReadStatus Input::ReadDate(int& day, int& month, int& year) {
  int fields[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (pos_ >= line_.size() || line_[pos_] != '/') {
        DiscardLine();
        return ReadStatus::kRefused;
      }
      ++pos_;
    }
    if (!SkipWhiteSpace()) return ReadStatus::kEnd;
    if (!ReadNumber(fields[i])) {
      DiscardLine();
      return ReadStatus::kRefused;
    }
  }
  day = fields[0];
  month = fields[1];
  year = fields[2];
  return ReadStatus::kOk;
}

std::string Input::ReadKey() {
  if (flush_ != nullptr) flush_->Flush();
  std::string key = source_->ReadKey();
  if (key.empty()) {
    atEnd_ = true;
    return key;
  }
  if (key[0] == '\x1b') return key;
  return common::Utf8ToCp437(key);
}

}  // namespace horoscope
