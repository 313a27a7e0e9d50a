// The compatibility charts and their key: the relations of the table are the traditional
// ones, every chart shows the marks the table gives each partnership, the two charts that
// show one couple agree, and each chart fits its screen and, with the key, page 4.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data_files.h"

namespace datatest {
namespace {

// The traditional relation of two year signs, from their distance in the cycle of twelve.
std::string TraditionalRelation(int a, int b) {
  const int apart = (b - a + 12) % 12;
  if (apart == 0) return "same";
  if (apart == 4 || apart == 8) return "triad";
  if (apart == 6) return "clash";
  if ((a + b) % 12 == 1) return "harmony";
  if ((a + b) % 12 == 7) return "harm";
  return "none";
}

int Index(const std::string& name) {
  for (int i = 0; i < 12; ++i) {
    if (kAnimals[i] == name) return i;
  }
  ADD_FAILURE() << "unknown sign " << name;
  return 0;
}

struct Table {
  std::map<std::pair<int, int>, std::string> relation;  // both orders of each named pair
  std::map<std::string, int> marks;                     // relation -> marks
};

Table ReadTable() {
  Table table;
  std::ifstream in(SourceDir() / "charts.txt");
  EXPECT_TRUE(in.is_open());
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "kind") {
      std::string kind;
      int marks = 0;
      words >> kind >> marks;
      table.marks[kind] = marks;
    } else if (what == "triad" || what == "harmony" || what == "clash" || what == "harm") {
      std::vector<int> signs;
      for (std::string s; words >> s;) signs.push_back(Index(s));
      for (int a : signs) {
        for (int b : signs) {
          if (a != b) table.relation[{a, b}] = what;
        }
      }
    }
  }
  return table;
}

std::string TableRelation(const Table& t, int a, int b) {
  if (a == b) return "same";
  auto it = t.relation.find({a, b});
  return it == t.relation.end() ? "none" : it->second;
}

// One row of a chart: the partner's label, the marks shown and the words.
struct Row {
  std::string label, marks, words;
};

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  auto e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// The row of a chart whose first cell names `label`, split at the single bars of its cells.
std::optional<Row> FindRow(const std::vector<std::string>& lines, const std::string& label) {
  const std::string frame = Cp("║"), bar = Cp("│");
  for (const std::string& line : lines) {
    if (!line.starts_with(frame) || !line.ends_with(frame)) continue;
    std::string inner = line.substr(frame.size(), line.size() - 2 * frame.size());
    auto first = inner.find(bar);
    auto second = inner.find(bar, first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    Row row{Trim(inner.substr(0, first)), Trim(inner.substr(first + 1, second - first - 1)),
            Trim(inner.substr(second + 1))};
    if (row.label == label) return row;
  }
  return std::nullopt;
}

std::string Bar(int marks) {
  std::string out;
  for (int i = 0; i < 5; ++i) out += Cp(i < marks ? "■" : "·");
  return out;
}

std::string Partner(char sex, int other) {
  return std::string(kAnimals[other]) + (sex == 'm' ? " woman" : " man");
}

TEST(ChartTest, TableNamesTheTraditionalRelations) {
  const Table table = ReadTable();
  std::map<std::string, int> pairs;
  for (int a = 0; a < 12; ++a) {
    for (int b = 0; b < 12; ++b) {
      EXPECT_EQ(TableRelation(table, a, b), TraditionalRelation(a, b))
          << kAnimals[a] << " and " << kAnimals[b];
      if (a < b) ++pairs[TableRelation(table, a, b)];
    }
  }
  // Four triads of three pairs each; six pairs each of harmony, opposition and harm.
  EXPECT_EQ(pairs["triad"], 12);
  EXPECT_EQ(pairs["harmony"], 6);
  EXPECT_EQ(pairs["clash"], 6);
  EXPECT_EQ(pairs["harm"], 6);
}

TEST(ChartTest, MarksRankTheRelations) {
  std::map<std::string, int> m = ReadTable().marks;
  ASSERT_EQ(m.size(), 6u);
  EXPECT_GT(m["harmony"], m["none"]);
  EXPECT_GT(m["triad"], m["none"]);
  EXPECT_EQ(m["same"], m["none"]);
  EXPECT_LT(m["harm"], m["none"]);
  EXPECT_LT(m["clash"], m["harm"]);
  for (auto& [kind, marks] : m) {
    EXPECT_TRUE(marks >= 1 && marks <= 5) << kind;
  }
}

TEST(ChartTest, EveryChartShowsTheMarksOfTheTable) {
  const Table table = ReadTable();
  for (char sex : {'m', 'f'}) {
    for (int animal = 0; animal < 12; ++animal) {
      SCOPED_TRACE(ChartName(sex, animal));
      const std::vector<std::string> lines = Lines(ReadAsProgram(ChartName(sex, animal)));
      const std::string title = lines.size() > 1 ? lines[1] : "";
      EXPECT_NE(title.find(std::string(sex == 'm' ? "A man of the " : "A woman of the ") +
                           std::string(kAnimals[animal]) + " year"),
                std::string::npos)
          << title;
      for (int other = 0; other < 12; ++other) {
        std::optional<Row> row = FindRow(lines, Partner(sex, other));
        ASSERT_TRUE(row) << Partner(sex, other);
        EXPECT_EQ(row->marks, Bar(table.marks.at(TableRelation(table, animal, other))))
            << Partner(sex, other);
        EXPECT_FALSE(row->words.empty());
      }
    }
  }
}

TEST(ChartTest, SummaryNamesTheBestAndTheHardestPartners) {
  const Table table = ReadTable();
  for (int animal = 0; animal < 12; ++animal) {
    const std::vector<std::string> lines = Lines(ReadAsProgram(ChartName('f', animal)));
    ASSERT_GE(lines.size(), 2u);
    const std::string summary = lines[lines.size() - 2];
    int clash = (animal + 6) % 12;
    int harmony = (13 - animal) % 12;
    EXPECT_NE(summary.find("Hardest: " + std::string(kAnimals[clash]) + "."), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Happiest with " + std::string(kAnimals[harmony])), std::string::npos)
        << summary;
  }
}

TEST(ChartTest, TheTwoChartsOfOneCoupleAgree) {
  // The Rat man's row for the Ox woman is the Ox woman's row for the Rat man.
  for (int man = 0; man < 12; ++man) {
    const std::vector<std::string> his = Lines(ReadAsProgram(ChartName('m', man)));
    for (int woman = 0; woman < 12; ++woman) {
      const std::vector<std::string> hers = Lines(ReadAsProgram(ChartName('f', woman)));
      auto a = FindRow(his, Partner('m', woman));
      auto b = FindRow(hers, Partner('f', man));
      ASSERT_TRUE(a && b);
      EXPECT_EQ(a->words, b->words) << kAnimals[man] << " man, " << kAnimals[woman] << " woman";
      EXPECT_EQ(a->marks, b->marks);
    }
  }
}

TEST(ChartTest, ChartFitsItsScreenAndPageFourHoldsChartAndKey) {
  const std::string key = ReadAsProgram(kKeyName);
  const std::vector<std::string> keyLines = Lines(key);
  for (int marks = 1; marks <= 5; ++marks) {
    int found = 0;
    for (const std::string& line : keyLines) found += line.find(Bar(marks)) != std::string::npos;
    EXPECT_EQ(found, 1) << "key line for " << marks << " marks";
  }
  EXPECT_LE(keyLines.size(), 12u);
  for (const std::string& name : AllNames()) {
    if (!name.ends_with(".CHT") || name == kKeyName) continue;
    SCOPED_TRACE(name);
    const std::string chart = ReadAsProgram(name);
    EXPECT_LE(Lines(chart).size(), 22u);
    // The quick flow shows the chart alone, then the key prompt.
    EXPECT_LE(ScreenRows(chart + "\nPress any key to continue ... "), 25);
    // Page 4 of the filed horoscope, on a form of 66 lines.
    const std::string page4 = "\n\n\n\n\n\n" + chart + "\n\n\n\n" + key + "\n";
    EXPECT_LE(ScreenRows(page4), 66);
  }
}

}  // namespace
}  // namespace datatest
