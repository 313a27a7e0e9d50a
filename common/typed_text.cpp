/*
 * Measures, cuts, normalises and re-cases UTF-8 text, and turns it into what a terminal may show.
 * The loops take one character at a time from DecodeUtf8, which gives the bytes used and sets the
 * character to kNotUtf8 for a broken byte, so counting, cutting and display agree on where
 * characters begin. Widths and case come from utf8proc; normal form and case folding go through
 * Mapped, which gives nothing for text that is not UTF-8. The cutting functions return views into
 * the caller's text, which must outlive them.
 */
#include "common/typed_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "common/cp437.h"

namespace common {

namespace {

bool IsC0OrDelete(char32_t c) { return c < 0x20 || c == 0x7F; }
bool IsC1(char32_t c) { return c >= 0x80 && c < 0xA0; }

}  // namespace

// Controls are settled before the look-up because utf8proc gives them no width, while
// Utf8ToScreenUtf8 puts one visible character in their place. The two must change together.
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
  // With three-byte characters and a limit of 2, `at` goes 0, 3, 6; a limit past the end stops at
  // the text's size.
  for (std::size_t n = 0; n < limit && at < utf8.size(); ++n) {
    char32_t c = 0;
    at += DecodeUtf8(utf8.substr(at), c);
  }
  return utf8.substr(0, at);
}

namespace {

int WidthOf(char32_t c) { return c == kNotUtf8 ? 1 : CharacterWidth(c); }

// The text through utf8proc_map with `options`; nothing when it is not UTF-8. (Given its
// length, utf8proc takes a NUL as any other character.)
std::optional<std::string> Mapped(std::string_view utf8, int options) {
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
      static_cast<utf8proc_ssize_t>(utf8.size()), &mapped, static_cast<utf8proc_option_t>(options));
  // A negative length is utf8proc's error code; no buffer is handed over then, so there is nothing
  // to free.
  if (length < 0) return std::nullopt;
  // Owned before the string is built, so the malloc'ed buffer is freed even if that allocation
  // throws.
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

}  // namespace

std::string_view FirstColumns(std::string_view utf8, std::size_t columns) {
  std::size_t at = 0;
  std::size_t used = 0;
  while (at < utf8.size()) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(utf8.substr(at), c);
    const auto width = static_cast<std::size_t>(WidthOf(c));
    // Stops at the first character that does not fit, even if a narrower one follows. A mark of no
    // width still passes when the columns are full, so it stays with its letter.
    if (used + width > columns) break;
    used += width;
    at += length;
  }
  return utf8.substr(0, at);
}

std::string_view LastColumns(std::string_view utf8, std::size_t columns) {
  // The start of each character, from the end: a tail that begins at one.
  std::size_t start = utf8.size();
  std::size_t used = 0;
  std::size_t at = 0;
  // Must count widths exactly as WidthOf does: `total - used` is unsigned and would wrap if `used`
  // ever passed it.
  std::size_t total = TextWidth(utf8);
  while (at < utf8.size()) {
    if (total - used <= columns) {
      start = at;
      break;
    }
    char32_t c = 0;
    at += DecodeUtf8(utf8.substr(at), c);
    used += static_cast<std::size_t>(WidthOf(c));
  }
  // Marks of no width at the start of the tail belong to the character before it.
  while (start < utf8.size()) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(utf8.substr(start), c);
    // Cut to 1 column, the same text first stops at the mark after "c"; skipping it leaves "d".
    if (WidthOf(c) != 0) break;
    start += length;
  }
  return utf8.substr(start);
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
    // Replaced before composing, since one broken byte would make Mapped refuse the whole text.
    if (c == kNotUtf8) {
      valid += '?';
    } else {
      valid.append(utf8.substr(0, used));
    }
    utf8.remove_prefix(used);
  }
  std::optional<std::string> composed = Mapped(valid, UTF8PROC_STABLE | UTF8PROC_COMPOSE);
  return composed ? std::move(*composed) : valid;
}

std::string_view WithoutBlanksAround(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of blanks alone ends here; substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

namespace {

// Each character through `map`, bytes that are not UTF-8 as they are.
std::string MapCharacters(std::string_view utf8, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t used = DecodeUtf8(utf8, c);
    if (c == kNotUtf8) {
      out.append(utf8.substr(0, used));
    } else {
      AppendUtf8(out, static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(c))));
    }
    utf8.remove_prefix(used);
  }
  return out;
}

}  // namespace

std::string UpperCase(std::string_view utf8) { return MapCharacters(utf8, &utf8proc_toupper); }

std::string LowerCase(std::string_view utf8) { return MapCharacters(utf8, &utf8proc_tolower); }

std::string CaseFolded(std::string_view utf8) {
  std::optional<std::string> folded =
      Mapped(utf8, UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD);
  return folded ? std::move(*folded) : std::string(utf8);  // not UTF-8: only the same bytes match
}

std::string Utf8ToScreenUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t used = DecodeUtf8(utf8, c);
    // Tested first because both are C0 controls too and would otherwise become pictures.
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
