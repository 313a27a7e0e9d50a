// The glossary's key table and word list. A key is the first seven characters of a glossary
// word or phrase, upper case, filled with blanks; its position in the table (from 1) is the
// number of its record in GLOSS.DAT. The table is sorted by byte value for the binary search.
// Pure data and the look-up of a typed entry in it; the window that asks is in reference/.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace changes {

inline constexpr std::size_t kGlossaryKeyLength = 7;
inline constexpr int kGlossaryKeyCount = 91;
inline constexpr int kGlossaryWordListLines = 15;

// The 91 keys in table order, each exactly seven characters.
extern const std::array<std::string_view, kGlossaryKeyCount> GlossaryKeys;

// The 15 display lines naming the glossary words, each starting with six blanks.
extern const std::array<std::string_view, kGlossaryWordListLines> GlossaryWordList;

// The key of a typed entry: the entry and six blanks, cut to seven characters, a-z upper-cased
// and the letters with diacritics (u-umlaut, e-circumflex, ...) folded to their base letters in
// upper case, so that a word is found as the texts print it (Chun-Tzu with its u-umlaut).
std::string GlossaryKeyOf(std::string_view entry);
// Record number 1 to 91 of a seven-character key, 0 when it is not in the table.
std::uint8_t FindGlossaryKey(std::string_view key);
// The record a typed key looks up: its own in the key table, or, for a word the word list
// offers whose first seven characters are not a key (HUMILITY, GRANTS, TRULY GREAT), the record
// that explains it. 0 when there is none.
std::uint8_t FindGlossaryWord(std::string_view key);

}  // namespace changes
