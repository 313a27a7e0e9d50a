// The names of the ten stems and twelve branches (pinyin and Chinese characters, UTF-8) and
// the characters of the five elements, for the forms of a chart that other programs and the
// browser read. The report itself names stems by number and branches by Roman numeral.
#pragma once

#include <string_view>

#include "chart/cycle.h"

namespace horoscope {

// By stem number 1 to 10 (entry 0 unused).
inline constexpr std::string_view STEM_PINYIN[11] = {"",   "Jia",  "Yi",  "Bing", "Ding", "Wu",
                                                     "Ji", "Geng", "Xin", "Ren",  "Gui"};
inline constexpr std::string_view STEM_HANZI[11] = {"",   "甲", "乙", "丙", "丁", "戊",
                                                    "己", "庚", "辛", "壬", "癸"};

// By branch number 1 to 12 (entry 0 unused); the chart's branch 0 is branch 12.
inline constexpr std::string_view BRANCH_PINYIN[13] = {
    "", "Zi", "Chou", "Yin", "Mao", "Chen", "Si", "Wu", "Wei", "Shen", "You", "Xu", "Hai"};
inline constexpr std::string_view BRANCH_HANZI[13] = {"",   "子", "丑", "寅", "卯", "辰", "巳",
                                                      "午", "未", "申", "酉", "戌", "亥"};

// By ELEMENT.
inline constexpr std::string_view ELEMENT_HANZI[5] = {"木", "火", "土", "金", "水"};

// The branch number 1 to 12 of the chart's branch 0 to 11.
constexpr int BranchNumber(int chartBranch) { return chartBranch == 0 ? 12 : chartBranch; }

}  // namespace horoscope
