// The table behind the compatibility charts and their key: how many marks each relation
// between two signs earns, which signs stand in which relation, and the wording of the charts.
// Every chart is drawn from it, so a rating is stated once and shown everywhere it applies.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/source_faults.h"

namespace horoscope::texts {

inline constexpr std::array<std::string_view, 12> kAnimals = {"Rat",    "Ox",    "Tiger", "Hare",
                                                              "Dragon", "Snake", "Horse", "Sheep",
                                                              "Monkey", "Cock",  "Dog",   "Pig"};
inline constexpr std::array<char, 2> kSexes = {'m', 'f'};

// Index of an animal name as the program spells it; nothing for another word.
std::optional<int> AnimalIndex(std::string_view name);

// All texts are held as CP437 bytes, so a width is a byte count.
struct ChartTable {
  std::map<int, std::string> rating_text;  // marks (1 to 5) -> its line in the key
  std::map<std::string, int> kind_marks;   // relation ("triad", "same", "none"...) -> marks
  std::array<std::array<std::string, 12>, 12> relation;  // by animal pair; empty: none given
  std::map<char, std::string> title;                     // by sex letter, with {sign}
  std::map<char, std::string> partner;                   // by sex letter, with {sign}
  std::map<char, std::array<std::string, 3>> header;     // by sex letter: the three column heads
  std::string summary;                                   // with {marks N ...} lists
  std::vector<std::string> key_lines;                    // with one {ratings} line
  std::array<std::array<std::string, 12>, 12> words;     // [man's animal][woman's animal]

  // The relation between two signs: "same" for one sign, "none" where the table names none.
  std::string RelationOf(int a, int b) const;
  // Marks of the partnership of two signs.
  int MarksOf(int a, int b) const;
};

// Reads the UTF-8 table, or gives every fault found in it: one of a line names its number,
// one of the table as a whole (a pair without words, a part missing) line 0; none names a
// file, since the reader has only the text.
common::Checked<ChartTable> ParseChartTable(std::string_view utf8);

// The chart of one sex letter and animal, as CP437 lines; or the faults (a cell wider than its
// column, a summary's mark list that no sign fits), those of a width naming the chart's file.
common::Checked<std::vector<std::string>> RenderChart(const ChartTable& table, char sex,
                                                      int animal);

// The key to the rating marks, as CP437 lines; or the lines wider than the screen, each a
// fault of KEY.CHT.
common::Checked<std::vector<std::string>> RenderKey(const ChartTable& table);

}  // namespace horoscope::texts
