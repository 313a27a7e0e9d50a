// JSON written as it goes, straight into a string: no tree of values is built, so a chart's
// object costs little more than its bytes. Strings are escaped as JSON needs and numbers
// written as nlohmann/json writes them, so that the indented layout is byte for byte what
// nlohmann's dump(2) gives for the same values in the same order.
#pragma once

#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace horoscope {

class JsonWriter {
 public:
  enum class Layout {
    kOneLine,   // no blank and no line break: one JSON Lines record
    kIndented,  // each member and element on a line of its own, two blanks a level
  };

  // Appends to `out`, which must outlive the writer and is not to be touched while it writes:
  // the writer lengthens it a block at a time, writes into it directly, and gives it its
  // final length when it is done.
  JsonWriter(std::string& out, Layout layout);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The key of the next value; only inside an object, before each of its values. A key is
  // text of the program's own, written as it is: it holds no quote, backslash or control
  // (checked in builds with assertions).
  void Key(std::string_view key) {
    if (depth_ == 0 || afterKey_) Fault("a key outside an object, or two keys in a row");
    BeforeValue();
    PutFixed(key, indented_ ? 2 : 1);
    *at_++ = ':';
    if (indented_) *at_++ = ' ';
    afterKey_ = true;
  }

  // Text from outside the program (a name, a date as given), escaped as JSON needs.
  void String(std::string_view text);
  // Text of the program's own tables, written as it is, as a key is.
  void FixedString(std::string_view text) {
    BeforeValue();
    PutFixed(text, 0);
  }
  void Int(long long number) {
    BeforeValue();
    Reserve(24);
    at_ = std::to_chars(at_, at_ + 24, number).ptr;
  }
  void Double(double number);  // null for a value that is not finite, as nlohmann writes it
  void Bool(bool value) {
    BeforeValue();
    Put(value ? std::string_view("true") : std::string_view("false"));
  }
  void Null() {
    BeforeValue();
    Put("null");
  }

  // A member of an object: its key and value. A value given as `const char*` is text of the
  // program's own tables (FixedString); a std::string or std::string_view is escaped.
  template <class T>
  void Member(std::string_view key, const T& value) {
    Key(key);
    Value(value);
  }

  // Nesting deeper than this is a fault of the program.
  static constexpr int kMaxDepth = 16;

 private:
  void Value(std::string_view text) { String(text); }
  void Value(const char* text) { FixedString(text); }
  void Value(const std::string& text) { String(text); }
  void Value(bool value) { Bool(value); }
  void Value(double number) { Double(number); }
  void Value(int number) { Int(number); }
  void Value(long number) { Int(number); }
  void Value(long long number) { Int(number); }
  void Value(short number) { Int(number); }

  // Room for `bytes` more at `at_`.
  void Reserve(size_t bytes) {
    if (static_cast<size_t>(end_ - at_) < bytes) Grow(bytes);
  }
  void Grow(size_t bytes);
  void Put(char c) {
    Reserve(1);
    *at_++ = c;
  }
  void Put(std::string_view text) {
    Reserve(text.size());
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // `text` in quotes, with room for `more` bytes after it.
  void PutFixed(std::string_view text, size_t more) {
    assert(Plain(text) && "text of the program's own holds nothing to escape");
    Reserve(text.size() + 2 + more);
    *at_++ = '"';
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
    *at_++ = '"';
  }
  void BeforeValue() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (depth_ == 0) return;  // the one value of the text
    if (!empty_[depth_ - 1]) Put(',');
    empty_[depth_ - 1] = false;
    if (indented_) NewLine(depth_);
  }
  void NewLine(int depth);
  void Open(char bracket) {
    BeforeValue();
    if (depth_ == kMaxDepth) Fault("nested too deep");
    Put(bracket);
    empty_[depth_++] = true;
  }
  void Close(char bracket) {
    if (depth_ == 0 || afterKey_) Fault("a close without its open, or after a key");
    --depth_;
    if (indented_ && !empty_[depth_]) NewLine(depth_);
    Put(bracket);
  }
  [[noreturn]] static void Fault(const char* what);
  static bool Plain(std::string_view text);

  std::string& out_;
  char* at_ = nullptr;   // where the next byte goes, in `out_`
  char* end_ = nullptr;  // the end of the room `out_` has been lengthened by
  bool indented_;
  int depth_ = 0;
  bool empty_[kMaxDepth] = {};  // whether the container at each depth has no member yet
  bool afterKey_ = false;
};

// `text` as a JSON string with its quotes, appended to `out`: the quote, the backslash and the
// control characters escaped (\b \t \n \f \r, or \u00XX), everything else as it is in UTF-8; a
// sequence that is not UTF-8 becomes one U+FFFD (as common::DecodeUtf8 delimits it).
void AppendJsonString(std::string& out, std::string_view text);

// `number` as nlohmann/json writes a double: the shortest digits that read back as the same
// number, with ".0" after a whole number, a point for exponents from -4 to 15 and otherwise
// "e" with a sign and at least two digits (1e-05, 1.5e+17); null when it is not finite.
void AppendJsonDouble(std::string& out, double number);

}  // namespace horoscope
