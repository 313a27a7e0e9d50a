#include "common/typed_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "common/cp437.h"

namespace common {

namespace {

bool IsC0OrDelete(char32_t c) { return c < 0x20 || c == 0x7F; }
bool IsC1(char32_t c) { return c >= 0x80 && c < 0xA0; }

}  // namespace

int CharacterWidth(char32_t c) {
  if (IsC0OrDelete(c) || IsC1(c)) return 1;
  if (c > 0x10FFFF) return 1;
  return utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
}

std::size_t TextWidth(std::string_view utf8) {
  std::size_t columns = 0;
  while (!utf8.empty()) {
    // ASCII, controls included, takes a column a byte: the report's own words need no look-up.
    if (static_cast<unsigned char>(utf8.front()) < 0x80) {
      ++columns;
      utf8.remove_prefix(1);
      continue;
    }
    char32_t c = 0;
    utf8.remove_prefix(DecodeUtf8(utf8, c));
    columns += static_cast<std::size_t>(c == kNotUtf8 ? 1 : CharacterWidth(c));
  }
  return columns;
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t characters = 0;
  while (!utf8.empty()) {
    char32_t c = 0;
    utf8.remove_prefix(DecodeUtf8(utf8, c));
    ++characters;
  }
  return characters;
}

std::string_view FirstCharacters(std::string_view utf8, std::size_t limit) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < limit && at < utf8.size(); ++n) {
    char32_t c = 0;
    at += DecodeUtf8(utf8.substr(at), c);
  }
  return utf8.substr(0, at);
}

std::string NormaliseTyped(std::string_view utf8) {
  // ASCII is UTF-8 in normal form C as it is.
  if (std::all_of(utf8.begin(), utf8.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return std::string(utf8);
  }
  std::string valid;
  valid.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t used = DecodeUtf8(utf8, c);
    if (c == kNotUtf8) {
      valid += '?';
    } else {
      valid.append(utf8.substr(0, used));
    }
    utf8.remove_prefix(used);
  }
  // Given its length, utf8proc takes a NUL as any other character.
  utf8proc_uint8_t* composed = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(valid.data()),
                   static_cast<utf8proc_ssize_t>(valid.size()), &composed,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0) return valid;
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
  return std::string(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(length));
}

std::string Utf8ToScreenUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t used = DecodeUtf8(utf8, c);
    if (c == U'\n' || c == U'\t') {
      out += static_cast<char>(c);
    } else if (IsC0OrDelete(c)) {
      AppendUtf8(out, Cp437Glyph(static_cast<unsigned char>(c)));
    } else if (c == kNotUtf8 || IsC1(c)) {
      out += '?';
    } else {
      out.append(utf8.substr(0, used));
    }
    utf8.remove_prefix(used);
  }
  return out;
}

}  // namespace common
