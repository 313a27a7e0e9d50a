#include "output/json_writer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/cp437.h"

namespace horoscope {

namespace {

// How much `out` is lengthened by at least when the writer needs room: a chart's object in
// one or two steps.
constexpr size_t kBlock = 4096;

// Which bytes a JSON string cannot take as they are: 1 for the quote, the backslash and the
// controls, 2 for the bytes of characters beyond ASCII, which are checked as UTF-8.
constexpr std::array<unsigned char, 256> kAttention = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = 1;
  table['"'] = table['\\'] = 1;
  for (int c = 0x80; c < 0x100; ++c) table[c] = 2;
  return table;
}();

// Whether any of the eight bytes of `w` may need attention: a quote, a backslash, a control or
// a byte beyond ASCII. Never false for one that does; now and then true for none.
inline bool MayNeedAttention(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  const uint64_t quote = w ^ (kOnes * '"'), slash = w ^ (kOnes * '\\');
  const uint64_t found =
      ((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash) | ((w - kOnes * 0x20) & ~w) | w;
  return (found & kHighs) != 0;
}

// The most bytes `text` can take as a JSON string: each byte as \u00XX, and the quotes.
size_t MostEscaped(std::string_view text) { return 6 * text.size() + 2; }

// Writes `text` as a JSON string at `to`, which has room for MostEscaped(text) bytes; returns
// the end.
char* Escape(char* to, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto copy = [&to](const char* from, size_t n) {
    std::memcpy(to, from, n);
    to += n;
  };
  *to++ = '"';
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t run = 0;  // the start of the bytes still to copy as they are
  for (size_t at = 0; at < size;) {
    // Eight plain bytes at a time.
    if (at + 8 <= size) {
      uint64_t w = 0;
      std::memcpy(&w, bytes + at, 8);
      if (!MayNeedAttention(w)) {
        at += 8;
        continue;
      }
    }
    const unsigned char c = bytes[at];
    const unsigned char attention = kAttention[c];
    if (attention == 0) {
      ++at;
      continue;
    }
    if (attention == 2) {
      char32_t decoded = 0;
      const size_t length = common::DecodeUtf8(text.substr(at), decoded);
      if (decoded != common::kNotUtf8) {
        at += length;
        continue;
      }
      copy(text.data() + run, at - run);
      copy("\xEF\xBF\xBD", 3);
      at += length;
      run = at;
      continue;
    }
    copy(text.data() + run, at - run);
    const char* escaped = nullptr;
    switch (c) {
      case '"':
        escaped = "\\\"";
        break;
      case '\\':
        escaped = "\\\\";
        break;
      case '\b':
        escaped = "\\b";
        break;
      case '\t':
        escaped = "\\t";
        break;
      case '\n':
        escaped = "\\n";
        break;
      case '\f':
        escaped = "\\f";
        break;
      case '\r':
        escaped = "\\r";
        break;
    }
    if (escaped) {
      copy(escaped, 2);
    } else {
      const char unicode[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
      copy(unicode, sizeof unicode);
    }
    run = ++at;
  }
  copy(text.data() + run, size - run);
  *to++ = '"';
  return to;
}

}  // namespace

JsonWriter::JsonWriter(std::string& out, Layout layout)
    : out_(out), indented_(layout == Layout::kIndented) {
  at_ = end_ = out_.data() + out_.size();
}

JsonWriter::~JsonWriter() { out_.resize(static_cast<size_t>(at_ - out_.data())); }

void JsonWriter::Grow(size_t bytes) {
  const size_t used = static_cast<size_t>(at_ - out_.data());
  out_.resize(used + std::max(bytes, kBlock));
  at_ = out_.data() + used;
  end_ = out_.data() + out_.size();
}

void JsonWriter::Fault(const char* what) {
  std::fprintf(stderr, "internal error: JSON writer: %s\n", what);
  std::abort();
}

bool JsonWriter::Plain(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return kAttention[static_cast<unsigned char>(c)] != 1; });
}

void JsonWriter::NewLine(int depth) {
  Reserve(1 + 2 * static_cast<size_t>(depth));
  *at_++ = '\n';
  std::memset(at_, ' ', 2 * static_cast<size_t>(depth));
  at_ += 2 * depth;
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  Reserve(MostEscaped(text));
  at_ = Escape(at_, text);
}

void JsonWriter::Double(double number) {
  BeforeValue();
  std::string text;
  AppendJsonDouble(text, number);
  Put(text);
}

void AppendJsonString(std::string& out, std::string_view text) {
  const size_t used = out.size();
  out.resize(used + MostEscaped(text));
  out.resize(static_cast<size_t>(Escape(out.data() + used, text) - out.data()));
}

void AppendJsonDouble(std::string& out, double number) {
  if (!std::isfinite(number)) {
    out += "null";
    return;
  }
  if (std::signbit(number)) {
    out += '-';
    number = -number;
  }
  if (number == 0) {
    out += "0.0";
    return;
  }
  // The shortest digits that read back as `number`, as d.ddde+XX.
  char scientific[40];
  const std::to_chars_result end = std::to_chars(scientific, scientific + sizeof scientific, number,
                                                 std::chars_format::scientific);
  const char* e = static_cast<const char*>(std::memchr(scientific, 'e', end.ptr - scientific));
  char digits[24];
  int k = 0;  // how many digits
  for (const char* p = scientific; p < e; ++p) {
    if (*p != '.') digits[k++] = *p;
  }
  int exponent = 0;
  const char* power = e + 1;
  if (*power == '+') ++power;
  std::from_chars(power, end.ptr, exponent);
  const int n = exponent + 1;  // where the decimal point goes among the digits
  const std::string_view all(digits, static_cast<size_t>(k));
  constexpr int kMinExponent = -4, kMaxExponent = 15;
  if (k <= n && n <= kMaxExponent) {  // 1234500.0
    out.append(all);
    out.append(static_cast<size_t>(n - k), '0');
    out += ".0";
  } else if (0 < n && n <= kMaxExponent) {  // 12.345
    out.append(all.substr(0, static_cast<size_t>(n)));
    out += '.';
    out.append(all.substr(static_cast<size_t>(n)));
  } else if (kMinExponent < n && n <= 0) {  // 0.0012345
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out.append(all);
  } else {  // 1.2345e-05, 1e+16
    out += all[0];
    if (k > 1) {
      out += '.';
      out.append(all.substr(1));
    }
    const int shown = n - 1;
    char written[16];
    std::snprintf(written, sizeof written, "e%c%02d", shown < 0 ? '-' : '+', std::abs(shown));
    out += written;
  }
}

}  // namespace horoscope
