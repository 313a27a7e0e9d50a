// How the gazetteer's names are compared: the folding the program applies to what is typed,
// made here for every character the names use, and the suffixes a name is also known without.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gazetteer_tool {

class Folding {
 public:
  // Every letter of the Latin, Greek and Cyrillic blocks folds, whether a name uses it or not,
  // as do the letters of the Arabic script written one for another (أ and ا, ة and ه),
  // so a name typed with a capital or an accent no name has still folds; combining marks fold
  // to nothing, for text typed decomposed.
  Folding();

  // The folded form of a text, as the program folds what is typed: ASCII letters in lower
  // case, apostrophes and full stops left out, each run of blanks, hyphens, dashes and
  // brackets one space, none at the ends; every other character by its row, which is made when the
  // character is first met; then each word before the last in full (ShortWords).
  std::string Fold(std::string_view utf8);

  // The rows the program needs: each character with its folded and its plain form (for a
  // screen whose code page lacks it), where either differs from the character itself.
  struct Row {
    char32_t character;
    std::string folded, plain;
  };
  std::vector<Row> Rows() const;

 private:
  const std::string& FoldOf(char32_t c);
  std::map<char32_t, std::string> folds_;
};

// The short forms of words that names are compared in full, each with its full form, folded:
// "st" is "saint", "ft" is "fort". A short form is read so before another word only, so that a
// code (MT is Montana and Malta) stays itself.
const std::vector<std::pair<std::string, std::string>>& ShortWords();

// The administrative words a name is also known without, folded, the longest first: a
// trailing " City" and the suffixes of Chinese, Japanese and Korean names.
std::vector<std::string> FoldedSuffixes(Folding& folding);

// A folded name without the first of `suffixes` it ends with and the blank before it, when
// something is left; otherwise the name itself.
std::string WithoutSuffix(const std::string& folded, const std::vector<std::string>& suffixes);

// Whether a character separates the words of a name, as a blank does: a tab, a hyphen or a
// dash (U+2010 to U+2015), so that Winston Salem is Winston-Salem, or a bracket, so that
// Frankfurt Oder is Frankfurt (Oder).
bool SeparatesWords(char32_t c);

// One character in UTF-8.
std::string Utf8Of(char32_t c);

}  // namespace gazetteer_tool
