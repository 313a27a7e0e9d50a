#include "model/glossary_tables.h"

namespace changes {

const std::array<std::string_view, kGlossaryKeyCount> GlossaryKeys = {
    "ACTION ", "ANYWHER", "BARBARI", "BENEFIC", "BENEFIT", "BEST   ", "BETTER ", "BLAME  ",
    "BOND   ", "CALAMIT", "CANGUE ", "CAULDRO", "CHARACT", "CHING  ", "CHUN-TZ", "COMPROM",
    "CROSSIN", "DANGER ", "DANGERO", "DEPUTIE", "DESTINA", "DESTINY", "DIVINE ", "EASE   ",
    "ERROR  ", "FAITH  ", "FATE   ", "FAVORAB", "FEALTY ", "FIRM   ", "FORESIG", "GO     ",
    "GOING  ", "GOOD FO", "GREAT P", "GREATES", "GUIDE  ", "HAPPINE", "HARSHNE", "HIGHEST",
    "HUMILIA", "ILLUMIN", "INFERIO", "INNER T", "KING   ", "LEADER ", "LIGHT  ", "LOYALTY",
    "MAGIC  ", "MANDATE", "MASTER ", "MIDDLE ", "MISFORT", "MISTAKE", "MYSTIC ", "NATURAL",
    "NOBLES ", "OFFERIN", "ORACLE ", "PATH   ", "PERSEVE", "PERSIST", "PLACE  ", "POWER  ",
    "PRAISE ", "PRINCE ", "REBEL  ", "REGRET ", "REMORSE", "ROBBER ", "SAGE   ", "SCHOLAR",
    "SHADE  ", "SINCERE", "SOMEWHE", "STAYING", "SUCCESS", "SUPREME", "TAO    ", "TAVREL ",
    "TIE    ", "TRANQUI", "TREADIN", "TRUE   ", "TRULY  ", "TRUST  ", "TRUTH  ", "WARP   ",
    "WISE   ", "YANG   ", "YIN    ",
};

const std::array<std::string_view, kGlossaryWordListLines> GlossaryWordList = {
    "      ACTION, ANYWHERE, BARBARIAN, BENEFICIAL, BENEFIT, BEST,",
    "      BETTER, BLAME, BOND, CALAMITY, CANGUE, CAULDRON, CHARACTER,",
    "      CHING, TAVREL, CHUN-TZU, COMPROMISE, CROSSING THE GREAT RIVER,",
    "      DANGER, DANGEROUS, DEPUTIES, DESTINATION, DESTINY, DIVINE,",
    "      EASE, ERROR, FAITH, FATE, FAVORABLE, FEALTY, FIRM, FORESIGHT,",
    "      GO, GOING, GOOD FORTUNE, GRANTS, GREAT PERSON,",
    "      GREATEST, GUIDE, HAPPINESS, HARSHNESS, HIGHEST,",
    "      HUMILITY, ILLUMINATE, INFERIOR PERSON, INNER TRUTH,",
    "      KING, LEADER, LIGHT, LOYALTY, MAGIC, MANDATE, MASTER,",
    "      MIDDLE PATH, MISFORTUNE, MISTAKE, MYSTIC, NATURAL,",
    "      NOBLES, OFFERING, ORACLE, PATH, PERSEVERE, PERSIST,",
    "      PLACE, POWER, PRAISE, PRINCE, REBEL, REGRET, REMORSE,",
    "      ROBBER, SAGE, SCHOLAR, SHADE, SINCERE, SOMEWHERE, STAYING,",
    "      SUCCESS, SUPREME, TAO, TIE, TRANQUIL, TREADING, TRUE,",
    "      TRULY GREAT, TRUST, TRUTH, WARP, WISE, YANG, YIN.",
};

namespace {

// The base letter of each letter of code page 437 with a diacritic, 0x80 to 0xA5 (0 for the
// others there: the ligatures and signs stay as they are).
constexpr char kBaseLetters[] = "CUEAAAACEEEIIIAAE\0\0OOOUUYOU\0\0\0\0\0AIOUNN";
static_assert(sizeof kBaseLetters - 1 == 0xA6 - 0x80);

}  // namespace

std::string GlossaryKeyOf(std::string_view entry) {
  std::string key = std::string(entry) + "      ";
  key.resize(kGlossaryKeyLength);
  for (char& c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (byte >= 0x80 && byte < 0xA6 && kBaseLetters[byte - 0x80] != '\0') {
      c = kBaseLetters[byte - 0x80];
    }
  }
  return key;
}

std::uint8_t FindGlossaryKey(std::string_view key) {
  std::uint8_t low = 1, high = kGlossaryKeyCount, middle = 0;
  bool found = false;
  while (!found && low <= high) {
    middle = static_cast<std::uint8_t>((low + high) / 2);
    const std::string_view k = GlossaryKeys[middle - 1];
    if (key < k) {
      high = static_cast<std::uint8_t>(middle - 1);
    } else if (key == k) {
      found = true;
    } else {
      low = static_cast<std::uint8_t>(middle + 1);
    }
  }
  return found ? middle : 0;
}

namespace {

// Words of the list whose keys the key table lacks, and the key of the record that explains
// each: HUMILITY's is filed under HUMILIATION, which names humility as its cure; the grants of
// a ruler under KING; TRULY GREAT under the key of its first word.
struct GlossaryAlias {
  std::string_view typed;
  std::string_view filed;
};
constexpr std::array<GlossaryAlias, 3> kGlossaryAliases = {{
    {"HUMILIT", "HUMILIA"},
    {"GRANTS ", "KING   "},
    {"TRULY G", "TRULY  "},
}};

}  // namespace

std::uint8_t FindGlossaryWord(std::string_view key) {
  if (const std::uint8_t n = FindGlossaryKey(key)) return n;
  for (const GlossaryAlias& alias : kGlossaryAliases) {
    if (key == alias.typed) return FindGlossaryKey(alias.filed);
  }
  return 0;
}

}  // namespace changes
