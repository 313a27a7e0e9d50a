// A hexagram as the text and JSON forms name it, for people and programs: its sign, number,
// romanised and English names, Chinese name and pinyin, and the hexagrams derived from its
// figure. The journal's listing, entry and export use them, and so does the one-shot reading.
// All UTF-8; a King Wen number outside 1 to 64 (a damaged journal) is shown as '?' or null.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace changes {

// The Unicode sign of King Wen number n (U+4DC0 for 1 to U+4DFF for 64); "?" outside 1 to 64.
std::string HexagramSign(int kingWen);

// "TUN Retreat": the hexagram's romanised and English names, without their screen blanks.
std::string HexagramNames(int kingWen);

// "TUN Retreat (遯 dùn)": the same with the Chinese name and its pinyin.
std::string HexagramNamesWithChinese(int kingWen);

// "䷠ 33": the sign and the number right-aligned in three columns.
std::string HexagramSignAndNumber(int kingWen);

// Three lines, each ended by a line feed: the nuclear, opposite and inverse hexagrams of King
// Wen number n, "Nuclear:   ䷗ 24 FU Return (復 fù)", one that is n itself marked so.
std::string DerivedHexagramsText(int kingWen);

// {"number", "name", "title", "character", "pinyin", "sign"}; null outside 1 to 64.
nlohmann::ordered_json HexagramJson(int kingWen);

// Adds "nuclear", "opposite" and "inverse", each as HexagramJson, to `object`.
void AddDerivedHexagramsJson(nlohmann::ordered_json& object, int kingWen);

}  // namespace changes
