// The hexagrams as Chinese writes them: each one's name in traditional characters, its pinyin
// with tone marks, and its sign in Unicode's block of hexagram symbols (U+4DC0 to U+4DFF, in
// King Wen order). All UTF-8. These are facts of the Book, kept by King Wen number beside the
// tables of hexagram_tables.h, which are kept by hexagram index.
#pragma once

#include <string_view>

#include "model/hexagram_tables.h"

namespace changes {

struct HexagramCharacters {
  std::string_view name;    // 坎, 小畜: one or two characters
  std::string_view pinyin;  // kǎn, xiǎo chù: a syllable a character, blank between them
  std::string_view sign;    // ䷜: one character
};

// Of King Wen number n; all empty outside 1 to 64.
HexagramCharacters HexagramCharactersOf(KingWenNumber n);

}  // namespace changes
