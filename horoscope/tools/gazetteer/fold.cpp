#include "tools/gazetteer/fold.h"

#include <glib.h>

#include <algorithm>

namespace gazetteer_tool {

namespace {

// Letters that have no decomposition but are written without their stroke or ligature by
// those who cannot type them, in their case.
const char* PlainLetter(gunichar c) {
  switch (c) {
    case 0x00D8:
      return "O";  // Ø
    case 0x00F8:
      return "o";  // ø
    case 0x0141:
      return "L";  // Ł
    case 0x0142:
      return "l";  // ł
    case 0x0110:
    case 0x00D0:
      return "D";  // Đ Ð
    case 0x0111:
    case 0x00F0:
      return "d";  // đ ð
    case 0x0126:
      return "H";  // Ħ
    case 0x0127:
      return "h";  // ħ
    case 0x0131:
      return "i";  // ı
    case 0x00C6:
      return "AE";  // Æ
    case 0x00E6:
      return "ae";  // æ
    case 0x0152:
      return "OE";  // Œ
    case 0x0153:
      return "oe";  // œ
    case 0x00DE:
      return "Th";  // Þ
    case 0x00FE:
      return "th";  // þ
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
      return "-";  // the dashes, for a screen that lacks them
    case 0x2018:
    case 0x2019:
    case 0x02BB:
    case 0x02BC:
      return "'";
    default:
      return nullptr;
  }
}

// The letter of the Arabic script that another is written for, as those who type Arabic,
// Persian or Urdu interchange them: alef with or without hamza or madda, the forms of heh with
// teh marbuta, Persian and Urdu yeh with alef maksura and yeh, Persian kaf with kaf. Zero for
// any other character.
gunichar ArabicLetterFor(gunichar c) {
  switch (c) {
    case 0x0622:      // آ
    case 0x0623:      // أ
    case 0x0625:      // إ
    case 0x0671:      // ٱ
      return 0x0627;  // ا
    case 0x0629:      // ة
    case 0x06BE:      // ھ
    case 0x06C1:      // ہ
    case 0x06C3:      // ۃ
    case 0x06D5:      // ە
      return 0x0647;  // ه
    case 0x0649:      // ى
    case 0x06CC:      // ی
    case 0x06D0:      // ې
      return 0x064A;  // ي
    case 0x06A9:      // ک
      return 0x0643;  // ك
    default:
      return 0;
  }
}

// Whether the accents of a character are left off when names are compared: in the Latin,
// Greek and Cyrillic alphabets, where people who cannot type an accent write the letter
// without it. Elsewhere a mark may make another letter (the voiced kana), and Hangul
// syllables stay whole.
bool LosesItsMarks(gunichar c) {
  switch (g_unichar_get_script(c)) {
    case G_UNICODE_SCRIPT_LATIN:
    case G_UNICODE_SCRIPT_GREEK:
    case G_UNICODE_SCRIPT_CYRILLIC:
    case G_UNICODE_SCRIPT_COMMON:
      return true;
    default:
      return false;
  }
}

// One character other than ASCII decomposed, its combining marks left out, in its case.
std::string PlainCharacter(gunichar c) {
  if (const char* plain = PlainLetter(c)) return plain;
  if (!LosesItsMarks(c)) return Utf8Of(c);
  gunichar parts[G_UNICHAR_MAX_DECOMPOSITION_LENGTH];
  const gsize n = g_unichar_fully_decompose(c, FALSE, parts, G_UNICHAR_MAX_DECOMPOSITION_LENGTH);
  std::string stripped;
  for (gsize i = 0; i < n; ++i) {
    if (g_unichar_type(parts[i]) == G_UNICODE_NON_SPACING_MARK) continue;
    stripped += Utf8Of(parts[i]);
  }
  return stripped;
}

// The folded form of one character other than ASCII: its plain form, case folded; nothing
// for a combining mark or an apostrophe.
std::string FoldCharacter(gunichar c) {
  if (g_unichar_get_script(c) == G_UNICODE_SCRIPT_INHERITED &&
      g_unichar_type(c) == G_UNICODE_NON_SPACING_MARK) {
    return "";
  }
  if (const gunichar letter = ArabicLetterFor(c)) return Utf8Of(letter);
  const std::string plain = PlainCharacter(c);
  if (plain == "'") return "";
  gchar* folded = g_utf8_casefold(plain.data(), static_cast<gssize>(plain.size()));
  std::string result = folded;
  g_free(folded);
  return result;
}

}  // namespace

bool SeparatesWords(char32_t c) {
  return c == ' ' || c == '\t' || c == '-' || c == '(' || c == ')' || (c >= 0x2010 && c <= 0x2015);
}

const std::vector<std::pair<std::string, std::string>>& ShortWords() {
  static const std::vector<std::pair<std::string, std::string>> words = {
      {"st", "saint"}, {"ste", "sainte"}, {"sankt", "saint"}, {"ft", "fort"}, {"mt", "mount"}};
  return words;
}

std::string Utf8Of(char32_t c) {
  char bytes[6];
  const int n = g_unichar_to_utf8(c, bytes);
  return std::string(bytes, static_cast<size_t>(n));
}

Folding::Folding() {
  const gunichar ranges[][2] = {
      {0xC0, 0x24F},     // Latin-1 letters, Latin Extended-A and -B
      {0x300, 0x36F},    // combining marks
      {0x370, 0x3FF},    // Greek
      {0x400, 0x52F},    // Cyrillic
      {0x1E00, 0x1FFF},  // Latin Extended Additional, Greek Extended
  };
  for (const auto& range : ranges) {
    for (gunichar c = range[0]; c <= range[1]; ++c) {
      if (g_unichar_isdefined(c)) FoldOf(c);
    }
  }
  for (char32_t c : {U'\x2018', U'\x2019', U'\x02BB', U'\x02BC'}) FoldOf(c);
  for (char32_t c = 0x2010; c <= 0x2015; ++c) FoldOf(c);  // for their plain forms
  for (gunichar c = 0x0600; c <= 0x06FF; ++c) {
    if (ArabicLetterFor(c)) FoldOf(c);
  }
}

const std::string& Folding::FoldOf(char32_t c) {
  auto [it, added] = folds_.try_emplace(c);
  if (added) it->second = FoldCharacter(c);
  return it->second;
}

std::string Folding::Fold(std::string_view utf8) {
  const std::string text(utf8);
  std::string out;
  bool blank = false;
  for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (SeparatesWords(c)) {
      blank = true;
      continue;
    }
    if (c == '\'' || c == '.') continue;  // Ji'nan is Jinan, D.C. is DC
    const std::string folded =
        c < 0x80 ? std::string(1, g_ascii_tolower(static_cast<gchar>(c))) : FoldOf(c);
    if (folded.empty()) continue;  // a combining mark, an apostrophe
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += folded;
  }
  // Each word before the last in full: "st louis" is "saint louis".
  std::string full;
  for (size_t start = 0;;) {
    const size_t end = out.find(' ', start);
    if (end == std::string::npos) {
      full += out.substr(start);
      break;
    }
    const std::string word = out.substr(start, end - start);
    const auto& forms = ShortWords();
    const auto form =
        std::find_if(forms.begin(), forms.end(), [&](const auto& f) { return f.first == word; });
    full += (form == forms.end() ? word : form->second) + ' ';
    start = end + 1;
  }
  return full;
}

std::vector<Folding::Row> Folding::Rows() const {
  std::vector<Row> rows;
  for (const auto& [c, folded] : folds_) {
    const std::string self = Utf8Of(c);
    std::string plain = PlainCharacter(c);
    if (folded == self && plain == self) continue;
    rows.push_back({c, folded, std::move(plain)});
  }
  return rows;
}

std::vector<std::string> FoldedSuffixes(Folding& folding) {
  // Chinese 市 (city), 特别市 (special city), 县 (county), 省 (province); Japanese 都 (Tokyo
  // Metropolis), 府 (Osaka, Kyoto), 県 (prefecture); Korean 시 (city), 특별시 (special
  // city), 광역시 (metropolitan city).
  std::vector<std::string> suffixes;
  for (const char* s :
       {" City", "特别市", "특별시", "광역시", "市", "都", "府", "県", "县", "省", "시"}) {
    suffixes.push_back(folding.Fold(s));
  }
  // The leading blank of " City" is not kept by the fold.
  suffixes.front() = " " + suffixes.front();
  std::stable_sort(suffixes.begin(), suffixes.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return suffixes;
}

std::string WithoutSuffix(const std::string& folded, const std::vector<std::string>& suffixes) {
  for (const std::string& s : suffixes) {
    if (folded.size() <= s.size() || !folded.ends_with(s)) continue;
    // "가고시마 시" is 가고시마 too.
    const size_t end = folded.find_last_not_of(' ', folded.size() - s.size() - 1);
    if (end != std::string::npos) return folded.substr(0, end + 1);
  }
  return folded;
}

}  // namespace gazetteer_tool
