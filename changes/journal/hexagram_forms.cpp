/*
 * Turns a King Wen number into the text and JSON that name a hexagram. A number is range-checked
 * as a plain int, then converted to the index that the name and figure tables take; names come out
 * of those tables in CP437 and leave here as UTF-8, while signs, Chinese names and pinyin come by
 * King Wen number. The text and JSON forms of the derived hexagrams share one table, so both give
 * them in the same order. Nothing is kept between calls.
 */
#include "journal/hexagram_forms.h"

#include <array>
#include <string_view>

#include "common/cp437.h"
#include "common/typed_text.h"
#include "model/derived_hexagrams.h"
#include "model/hexagram_characters.h"
#include "model/hexagram_tables.h"

namespace changes {
namespace {

bool ValidKingWen(int n) { return n >= 1 && n <= kHexagramCount; }

// Gives 0 for a number out of range, which stands for no hexagram.
HexagramIndex IndexOfKingWen(int n) {
  return ValidKingWen(n) ? HexagramIndexOf(static_cast<KingWenNumber>(n)) : 0;
}

HexagramCharacters CharactersOf(int n) {
  return ValidKingWen(n) ? HexagramCharactersOf(static_cast<KingWenNumber>(n))
                         : HexagramCharacters{};
}

// A name of the tables without the blanks that place it on the screen, in UTF-8.
std::string Unplaced(std::string_view cp437) {
  return common::Cp437ToUtf8(common::WithoutBlanksAround(cp437));
}

// The nuclear, opposite and inverse hexagram of King Wen number n, by King Wen number, with
// the names the forms give them.
struct Derived {
  const char* key;
  // Labels are padded to 11 characters, so that the signs after them line up.
  const char* label;
  int kingWen;
};

std::array<Derived, 3> DerivedOf(int kingWen) {
  const HexagramIndex b = IndexOfKingWen(kingWen);
  return {{{"nuclear", "Nuclear:   ", KingWenNumberOf(NuclearHexagram(b))},
           {"opposite", "Opposite:  ", KingWenNumberOf(OppositeHexagram(b))},
           {"inverse", "Inverse:   ", KingWenNumberOf(InverseHexagram(b))}}};
}

}  // namespace

std::string HexagramSign(int kingWen) {
  return ValidKingWen(kingWen) ? std::string(CharactersOf(kingWen).sign) : "?";
}

std::string HexagramNames(int kingWen) {
  if (!ValidKingWen(kingWen)) return "?";
  const HexagramIndex b = IndexOfKingWen(kingWen);
  return Unplaced(HexagramChineseName(b)) + " " + Unplaced(HexagramEnglishName(b));
}

std::string HexagramNamesWithChinese(int kingWen) {
  if (!ValidKingWen(kingWen)) return "?";
  const HexagramCharacters characters = CharactersOf(kingWen);
  return HexagramNames(kingWen) + " (" + std::string(characters.name) + " " +
         std::string(characters.pinyin) + ")";
}

std::string HexagramSignAndNumber(int kingWen) {
  const std::string number = std::to_string(kingWen);
  // Pads to three columns: 7 gets two blanks, 33 one. The size test matters for a damaged number
  // such as 1000, where 3 - 4 would wrap round to a huge unsigned count.
  return HexagramSign(kingWen) + std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') +
         number;
}

std::string DerivedHexagramsText(int kingWen) {
  std::string text;
  // Out of range gives no lines at all, unlike the names, which give "?".
  if (!ValidKingWen(kingWen)) return text;
  for (const Derived& derived : DerivedOf(kingWen)) {
    text += std::string(derived.label) + HexagramSignAndNumber(derived.kingWen) + " " +
            HexagramNamesWithChinese(derived.kingWen) +
            (derived.kingWen == kingWen ? ", the hexagram itself" : "") + "\n";
  }
  return text;
}

nlohmann::ordered_json HexagramJson(int kingWen) {
  // nullptr becomes a JSON null.
  if (!ValidKingWen(kingWen)) return nullptr;
  const HexagramIndex b = IndexOfKingWen(kingWen);
  const HexagramCharacters characters = CharactersOf(kingWen);
  return {{"number", kingWen},
          {"name", Unplaced(HexagramChineseName(b))},
          {"title", Unplaced(HexagramEnglishName(b))},
          {"character", characters.name},
          {"pinyin", characters.pinyin},
          {"sign", characters.sign}};
}

void AddDerivedHexagramsJson(nlohmann::ordered_json& object, int kingWen) {
  for (const Derived& derived : DerivedOf(kingWen)) {
    // Assigning by key replaces a member of that name; a new one goes after those already there,
    // since ordered_json keeps insertion order.
    object[derived.key] = HexagramJson(derived.kingWen);
  }
}

}  // namespace changes
