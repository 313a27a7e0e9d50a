/*
 * Answers look-ups between hexagram index, King Wen number, lines and names from two constant
 * tables. The index is the common key: both tables are read at index - 1, and whoever starts from
 * a King Wen number goes through HexagramIndexOf first. The lines are not stored, because the bits
 * of index - 1 already spell them out. Input out of range gives 0, zero lines or an empty view,
 * never an error.
 */
#include "model/hexagram_tables.h"

namespace changes {
namespace {

// Both views point at string literals, which last for the whole run, so the accessors can hand
// them out without copying. The leading blanks are part of the data.
struct Names {
  std::string_view chinese;
  std::string_view english;
};

// King Wen number of each index, index 1 first.
constexpr std::array<KingWenNumber, kHexagramCount> kKingWen = {
    2,  24, 7,  19, 15, 36, 46, 11, 16, 51, 40, 54, 62, 55, 32, 34, 8,  3,  29, 60, 39, 63,
    48, 5,  45, 17, 47, 58, 31, 49, 28, 43, 23, 27, 4,  41, 52, 22, 18, 26, 35, 21, 64, 38,
    56, 30, 50, 14, 20, 42, 59, 61, 53, 37, 57, 9,  12, 25, 6,  10, 33, 13, 44, 1};

// The row order must match kKingWen, as both tables are read with the same index. A row too many
// fails to compile, but a missing one would only leave an empty name at the end. Romanised names
// repeat (K'UN stands at 1 and 27), so they cannot serve as a key.
constexpr std::array<Names, kHexagramCount> kNames = {{
    {"   K'UN", "       Earthly Power"},          // 1
    {"    FU", "          Return"},               // 2
    {"   SHIH", "         The Army"},             // 3
    {"    LIN", "         Approach"},             // 4
    {"  CH'IEN", "          Modesty"},            // 5
    {"   MING I", "     The Light Wounded"},      // 6
    {"   SHENG", "         Ascending"},           // 7
    {"   T'AI", "           Peace"},              // 8
    {"    YU", "           Ease"},                // 9
    {"   CHEN", "           Shock"},              // 10
    {"   HSIEH", "        Deliverance"},          // 11
    {" KUEI MEI", "     The Marrying Maiden"},    // 12
    {" HSIAO GUO", " The Passing of the Small"},  // 13
    {"   FENG", "         Abundance"},            // 14
    {"   HENG", "         Constancy"},            // 15
    {" TA CHUANG", "  The Power of the Great"},   // 16
    {"    PI", "           Union"},               // 17
    {"   CHUN", " Difficulty at the Beginning"},  // 18
    {"   K'AN", "         The Abyss"},            // 19
    {"   CHIEH", "         Limitation"},          // 20
    {"  CH'IEN", "         Difficulty"},          // 21
    {"  CHI CHI", "     After Completion"},       // 22
    {"   CHING", "          The Well"},           // 23
    {"    HSU", "          Waiting"},             // 24
    {"   TS'UI", "         Gathering"},           // 25
    {"    SUI", "         Following"},            // 26
    {"    K'UN", "        Obstruction"},          // 27
    {"    TUI", "            Joy"},               // 28
    {"   HSIEN", "         Influence"},           // 29
    {"    KO", "         Revolution"},            // 30
    {"  TA GUO", "  The Passing of the Great"},   // 31
    {"   KUAI", "        Breakthrough"},          // 32
    {"    PO", "      Splitting Apart"},          // 33
    {"    YI", "        Nourishment"},            // 34
    {"   MENG", "           Youth"},              // 35
    {"   HSUN", "         Decrease"},             // 36
    {"    KEN", "         Stillness"},            // 37
    {"    P'I", "           Grace"},              // 38
    {"    KU", "           Decay"},               // 39
    {"  TA CH'U", "      Great Restraint"},       // 40
    {"   CHIN", "          Progress"},            // 41
    {"  SHIH HO", "          Gnawing"},           // 42
    {"  WEI CHI", "     Before Completion"},      // 43
    {"  K'UEI", "         Opposition"},           // 44
    {"    LU", "        The Wanderer"},           // 45
    {"    LI", "     The Flaming Bird"},          // 46
    {"   TING", "        The Cauldron"},          // 47
    {"  TA YOU", "      Great Abundance"},        // 48
    {"   KUAN", "       Contemplation"},          // 49
    {"    YI", "          Increase"},             // 50
    {"   HUAN", "        Dispersion"},            // 51
    {"  CHUNG FU", "        Inner Truth"},        // 52
    {"   CHIEN", "        Development"},          // 53
    {" CHIA JEN", "        The Family"},          // 54
    {"    SUN", "     Gentle Penetration"},       // 55
    {"HSIAO C'HU", "      Gentle Restraint"},     // 56
    {"    P'I", "          Decline"},             // 57
    {"  WU WANG", "         Innocence"},          // 58
    {"   SUNG", "          Conflict"},            // 59
    {"    LI", "         Treading"},              // 60
    {"    TUN", "          Retreat"},             // 61
    {" T'UNG REN", "      Union With People"},    // 62
    {"    KOU", "         Encounter"},            // 63
    {"  CH'IEN", "       Heavenly Power"},        // 64
}};

// Guards each read at b - 1: index 0, which stands for no hexagram, would otherwise reach element
// -1.
bool InRange(int v) { return v >= 1 && v <= kHexagramCount; }

}  // namespace

// Index 1, with no yang line, gives 2; index 64, with six, gives 1.
KingWenNumber KingWenNumberOf(HexagramIndex b) { return InRange(b) ? kKingWen[b - 1] : 0; }

// Searches kKingWen, which is stored in one direction only. Each number from 1 to 64 occurs in it
// exactly once, so the first match is the only one: number 3 is found at index 18.
HexagramIndex HexagramIndexOf(KingWenNumber n) {
  for (int b = 1; b <= kHexagramCount; ++b) {
    if (kKingWen[b - 1] == n) return static_cast<HexagramIndex>(b);
  }
  return 0;
}

HexagramLines KingWenLines(KingWenNumber n) {
  HexagramLines lines{};
  const HexagramIndex b = HexagramIndexOf(n);
  // The zero lines returned here are also the code for six sixes, so the lines alone do not tell a
  // caller that n was out of range.
  if (b == 0) return lines;
  for (int i = 0; i < 6; ++i) lines[i] = ((b - 1) >> i) & 1 ? 1 : 2;
  return lines;
}

// The blanks stay on, as a screen wants them; a caller that needs the bare name trims it.
std::string_view HexagramChineseName(HexagramIndex b) {
  return InRange(b) ? kNames[b - 1].chinese : std::string_view{};
}

std::string_view HexagramEnglishName(HexagramIndex b) {
  return InRange(b) ? kNames[b - 1].english : std::string_view{};
}

}  // namespace changes
