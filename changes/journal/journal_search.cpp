#include "journal/journal_search.h"

#include <utf8proc.h>

#include <cstddef>

#include "common/cp437.h"

namespace changes {
namespace {

using CodePoints = std::vector<utf8proc_int32_t>;

// Chinese, Japanese and Korean: the Han ideographs, the kana and Hangul with their marks of
// repetition and length. Only the letters and numbers among them are parts of words.
bool IsCjk(utf8proc_int32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) ||    // Hangul jamo
         (c >= 0x3005 && c <= 0x3007) ||    // iteration mark, closing mark, ideographic zero
         (c >= 0x3021 && c <= 0x3029) ||    // Suzhou numerals
         (c >= 0x3031 && c <= 0x3035) ||    // kana repeat marks
         (c >= 0x303B && c <= 0x303C) ||    // vertical ideographic iteration mark, masu mark
         (c >= 0x3040 && c <= 0x30FF) ||    // hiragana, katakana
         (c >= 0x3100 && c <= 0x318F) ||    // bopomofo, Hangul compatibility jamo
         (c >= 0x31A0 && c <= 0x31BF) ||    // bopomofo extended
         (c >= 0x31F0 && c <= 0x31FF) ||    // katakana phonetic extensions
         (c >= 0x3400 && c <= 0x4DBF) ||    // ideographs, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||    // ideographs
         (c >= 0xA960 && c <= 0xA97F) ||    // Hangul jamo extended A
         (c >= 0xAC00 && c <= 0xD7FF) ||    // Hangul syllables, jamo extended B
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0x1AFF0 && c <= 0x1B16F) ||  // kana supplements and extensions
         (c >= 0x20000 && c <= 0x3FFFF);    // ideographs, extensions B onward
}

bool IsMark(utf8proc_category_t category) {
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
         category == UTF8PROC_CATEGORY_ME;
}

// The kana voicing marks: part of the syllable (か and が are two), not an accent.
bool IsVoicingMark(utf8proc_int32_t c) { return c == 0x3099 || c == 0x309A; }

// A letter, a number, or a mark left on one: a part of a word. Anything else parts words.
bool IsWordPart(utf8proc_int32_t c) {
  switch (utf8proc_category(c)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
      return true;
    default:
      return false;
  }
}

bool IsBlank(utf8proc_int32_t c) {
  if (c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85) return true;
  const utf8proc_category_t category = utf8proc_category(c);
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
         category == UTF8PROC_CATEGORY_ZP;
}

// The text's characters in compatibility form, case folded, without their marks (the kana
// voicing marks kept), composed again (NFKC). Bytes that are not UTF-8 become a blank.
CodePoints Folded(std::string_view utf8) {
  constexpr auto kDecompose = static_cast<utf8proc_option_t>(UTF8PROC_COMPAT | UTF8PROC_DECOMPOSE |
                                                             UTF8PROC_CASEFOLD | UTF8PROC_IGNORE);
  CodePoints folded;
  folded.reserve(utf8.size());
  CodePoints parts(8);
  while (!utf8.empty()) {
    char32_t c = 0;
    utf8.remove_prefix(common::DecodeUtf8(utf8, c));
    if (c == common::kNotUtf8) {
      folded.push_back(' ');
      continue;
    }
    const auto code = static_cast<utf8proc_int32_t>(c);
    utf8proc_ssize_t count = utf8proc_decompose_char(
        code, parts.data(), static_cast<utf8proc_ssize_t>(parts.size()), kDecompose, nullptr);
    if (count > static_cast<utf8proc_ssize_t>(parts.size())) {
      parts.resize(static_cast<std::size_t>(count));
      count = utf8proc_decompose_char(code, parts.data(), count, kDecompose, nullptr);
    }
    for (utf8proc_ssize_t i = 0; i < count; ++i) {
      const utf8proc_int32_t part = parts[static_cast<std::size_t>(i)];
      if (IsMark(utf8proc_category(part)) && !IsVoicingMark(part)) continue;
      folded.push_back(part);
    }
  }
  const utf8proc_ssize_t composed =
      utf8proc_normalize_utf32(folded.data(), static_cast<utf8proc_ssize_t>(folded.size()),
                               static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE));
  if (composed >= 0) folded.resize(static_cast<std::size_t>(composed));
  return folded;
}

// A word of the folded text, or a run of Chinese, Japanese or Korean characters in it.
struct Run {
  CodePoints characters;
  bool cjk = false;
};

// The runs of the folded text in order. With `acrossLines`, a line feed between two Chinese,
// Japanese or Korean characters joins their runs.
std::vector<Run> Runs(const CodePoints& text, bool acrossLines) {
  std::vector<Run> runs;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const utf8proc_int32_t c = text[i];
    if (!IsWordPart(c)) {
      const bool joins = acrossLines && c == '\n' && open && runs.back().cjk &&
                         i + 1 < text.size() && IsCjk(text[i + 1]) && IsWordPart(text[i + 1]);
      if (!joins) open = false;
      continue;
    }
    const bool cjk = IsCjk(c);
    if (!open || runs.back().cjk != cjk) runs.push_back(Run{{}, cjk});
    runs.back().characters.push_back(c);
    open = true;
  }
  return runs;
}

void AppendUtf8(std::string& out, const utf8proc_int32_t* characters, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    common::AppendUtf8(out, static_cast<char32_t>(characters[i]));
  }
}

// The pairs of neighbours of a run of two or more characters, each followed by a blank.
void AppendPairs(std::string& out, const CodePoints& run) {
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    AppendUtf8(out, &run[i], 2);
    out += ' ';
  }
}

// One word as a phrase of the index's parts that finds it wherever it stands: its runs of
// other scripts as they are; a run of Chinese, Japanese or Korean as its pairs (followed by its
// last character alone, as the index has it, when more of the word follows), or as the one
// character it is. The last part is taken as a start. Empty when the word holds no part.
std::string WordQuery(std::string_view word) {
  const std::vector<Run> runs = Runs(Folded(word), false);
  std::string phrase;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const CodePoints& run = runs[r].characters;
    if (runs[r].cjk && run.size() > 1) {
      AppendPairs(phrase, run);
      if (r + 1 < runs.size()) {
        AppendUtf8(phrase, &run.back(), 1);
        phrase += ' ';
      }
    } else {
      AppendUtf8(phrase, run.data(), run.size());
      phrase += ' ';
    }
  }
  if (phrase.empty()) return phrase;
  phrase.pop_back();
  return "\"" + phrase + "\"*";
}

}  // namespace

std::string JournalIndexText(std::string_view text) {
  std::string index;
  for (const Run& run : Runs(Folded(text), true)) {
    if (run.cjk) {
      AppendPairs(index, run.characters);
      AppendUtf8(index, &run.characters.back(), 1);
    } else {
      AppendUtf8(index, run.characters.data(), run.characters.size());
    }
    index += ' ';
  }
  if (!index.empty()) index.pop_back();
  return index;
}

std::vector<std::string> JournalSearchWords(const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  for (std::string_view rest : arguments) {
    std::string word;
    while (!rest.empty()) {
      char32_t c = 0;
      const std::size_t used = common::DecodeUtf8(rest, c);
      if (c != common::kNotUtf8 && IsBlank(static_cast<utf8proc_int32_t>(c))) {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
      } else {
        word.append(rest.substr(0, used));
      }
      rest.remove_prefix(used);
    }
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

std::optional<std::string> JournalMatchQuery(const std::vector<std::string>& words) {
  std::string query;
  for (const std::string& word : JournalSearchWords(words)) {
    const std::string phrase = WordQuery(word);
    if (phrase.empty()) return std::nullopt;
    if (!query.empty()) query += ' ';
    query += phrase;
  }
  if (query.empty()) return std::nullopt;
  return query;
}

}  // namespace changes
