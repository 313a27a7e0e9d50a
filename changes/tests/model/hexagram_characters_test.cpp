// The Chinese names, pinyin and signs against the King Wen numbers: the sign of number n is
// U+4DC0 + n - 1, and the figure Unicode gives that sign (written here by its two trigrams,
// as the code charts draw it) is the figure of n in the hexagram tables.
#include "model/hexagram_characters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp437.h"
#include "model/hexagram_tables.h"

namespace changes {
namespace {

// The code points of a UTF-8 text.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  while (!utf8.empty()) {
    char32_t c = 0;
    utf8.remove_prefix(common::DecodeUtf8(utf8, c));
    out += c;
  }
  return out;
}

// The eight trigrams, bottom line first, 1 yang and 2 yin.
enum Trigram { kHeaven, kLake, kFire, kThunder, kWind, kWater, kMountain, kEarth };
constexpr LineCode kTrigramLines[8][3] = {
    {1, 1, 1}, {1, 1, 2}, {1, 2, 1}, {1, 2, 2}, {2, 1, 1}, {2, 1, 2}, {2, 2, 1}, {2, 2, 2}};

// The figure of each sign, King Wen 1 first: {upper, lower}.
constexpr Trigram kSignFigures[64][2] = {
    {kHeaven, kHeaven},     {kEarth, kEarth},       {kWater, kThunder},     {kMountain, kWater},
    {kWater, kHeaven},      {kHeaven, kWater},      {kEarth, kWater},       {kWater, kEarth},
    {kWind, kHeaven},       {kHeaven, kLake},       {kEarth, kHeaven},      {kHeaven, kEarth},
    {kHeaven, kFire},       {kFire, kHeaven},       {kEarth, kMountain},    {kThunder, kEarth},
    {kLake, kThunder},      {kMountain, kWind},     {kEarth, kLake},        {kWind, kEarth},
    {kFire, kThunder},      {kMountain, kFire},     {kMountain, kEarth},    {kEarth, kThunder},
    {kHeaven, kThunder},    {kMountain, kHeaven},   {kMountain, kThunder},  {kLake, kWind},
    {kWater, kWater},       {kFire, kFire},         {kLake, kMountain},     {kThunder, kWind},
    {kHeaven, kMountain},   {kThunder, kHeaven},    {kFire, kEarth},        {kEarth, kFire},
    {kWind, kFire},         {kFire, kLake},         {kWater, kMountain},    {kThunder, kWater},
    {kMountain, kLake},     {kWind, kThunder},      {kLake, kHeaven},       {kHeaven, kWind},
    {kLake, kEarth},        {kEarth, kWind},        {kLake, kWater},        {kWater, kWind},
    {kLake, kFire},         {kFire, kWind},         {kThunder, kThunder},   {kMountain, kMountain},
    {kWind, kMountain},     {kThunder, kLake},      {kThunder, kFire},      {kFire, kMountain},
    {kWind, kWind},         {kLake, kLake},         {kWind, kWater},        {kWater, kLake},
    {kWind, kLake},         {kThunder, kMountain},  {kWater, kFire},        {kFire, kWater},
};

TEST(HexagramCharacters, TheSignOfEachNumberAndItsFigure) {
  for (int n = 1; n <= kHexagramCount; ++n) {
    SCOPED_TRACE("King Wen " + std::to_string(n));
    const HexagramCharacters characters = HexagramCharactersOf(static_cast<KingWenNumber>(n));
    EXPECT_EQ(CodePoints(characters.sign), std::u32string(1, char32_t(0x4DC0 + n - 1)));
    const auto [upper, lower] = kSignFigures[n - 1];
    HexagramLines figure{};
    for (int i = 0; i < 3; ++i) {
      figure[i] = kTrigramLines[lower][i];
      figure[i + 3] = kTrigramLines[upper][i];
    }
    EXPECT_EQ(KingWenLines(static_cast<KingWenNumber>(n)), figure);
  }
}

// A name is one or two CJK ideographs, its pinyin a syllable for each, every syllable with
// one tone mark.
TEST(HexagramCharacters, EachNameAndItsPinyin) {
  const std::u32string toned = U"āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ";
  std::set<std::string_view> names;
  for (int n = 1; n <= kHexagramCount; ++n) {
    SCOPED_TRACE("King Wen " + std::to_string(n));
    const HexagramCharacters characters = HexagramCharactersOf(static_cast<KingWenNumber>(n));
    const std::u32string name = CodePoints(characters.name);
    ASSERT_TRUE(name.size() == 1 || name.size() == 2);
    for (char32_t c : name) EXPECT_TRUE(c >= 0x4E00 && c <= 0x9FFF) << std::hex << static_cast<unsigned>(c);
    names.insert(characters.name);
    std::vector<std::u32string> syllables(1);
    for (char32_t c : CodePoints(characters.pinyin)) {
      if (c == U' ') {
        syllables.emplace_back();
      } else {
        syllables.back() += c;
      }
    }
    ASSERT_EQ(syllables.size(), name.size()) << characters.pinyin;
    for (const std::u32string& syllable : syllables) {
      int marks = 0;
      for (char32_t c : syllable) {
        const bool mark = toned.find(c) != std::u32string::npos;
        marks += mark;
        EXPECT_TRUE(mark || (c >= U'a' && c <= U'z')) << characters.pinyin;
      }
      EXPECT_EQ(marks, 1) << characters.pinyin;
    }
  }
  EXPECT_EQ(names.size(), 64u);
}

// The eight hexagrams of a trigram doubled, which bear the trigram's name, the edges of the
// table and names of two characters, as the Book writes them.
TEST(HexagramCharacters, NamesOfTheBook) {
  const struct {
    int kingWen;
    const char* name;
    const char* pinyin;
  } cases[] = {
      {1, "乾", "qián"},        {2, "坤", "kūn"},       {29, "坎", "kǎn"},
      {30, "離", "lí"},         {51, "震", "zhèn"},     {52, "艮", "gèn"},
      {57, "巽", "xùn"},        {58, "兌", "duì"},      {9, "小畜", "xiǎo chù"},
      {13, "同人", "tóng rén"}, {54, "歸妹", "guī mèi"}, {63, "既濟", "jì jì"},
      {64, "未濟", "wèi jì"},
  };
  for (const auto& c : cases) {
    const HexagramCharacters characters =
        HexagramCharactersOf(static_cast<KingWenNumber>(c.kingWen));
    EXPECT_EQ(characters.name, c.name) << c.kingWen;
    EXPECT_EQ(characters.pinyin, c.pinyin) << c.kingWen;
  }
  for (int outside : {0, 65, 255}) {
    const HexagramCharacters none = HexagramCharactersOf(static_cast<KingWenNumber>(outside));
    EXPECT_TRUE(none.name.empty() && none.pinyin.empty() && none.sign.empty()) << outside;
  }
}

}  // namespace
}  // namespace changes
