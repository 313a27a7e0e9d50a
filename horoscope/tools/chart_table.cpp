/*
 * Turns a plain-text table of how the twelve signs suit one another into ready-drawn chart pages
 * in code page 437. ParseChartTable reads the table line by line into a ChartTable, then checks
 * that it is complete for all 144 couples. RenderChart draws the framed page for one sex and sign
 * from it, and RenderKey the legend of the ratings. Text is converted to CP437 before it is split
 * or stored, so one byte is one column and size() serves as the width throughout. Faults are
 * gathered in a Findings rather than ending the work at the first one, and Outcome joins them with
 * the result.
 */
#include "tools/chart_table.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "common/cp437.h"
#include "tools/dos_text.h"

namespace horoscope::texts {
namespace {

// Column widths of a chart: a double frame of 78 columns holding three cells.
constexpr int kInner = 76;
// The cell widths include one blank on each side of the text, so a cell of 14 holds 12 characters.
constexpr int kSignCell = 14;
constexpr int kMarksCell = 7;
// What the other two cells and the two bars between them leave of the inner width: 76 - 14 - 7 - 2
// = 53, so 51 characters of words.
constexpr int kWordsCell = kInner - kSignCell - kMarksCell - 2;
// Must not exceed kMarksCell - 2, which is also 5: a rating bar fills its cell exactly.
constexpr int kMostMarks = 5;
constexpr int kWidest = 78;

// A CP437 box or rating character from its UTF-8 spelling in this file.
std::string G(std::string_view utf8) {
  // Each drawing character has to become a single byte here, or the counts given to Repeat would
  // no longer be columns.
  const common::Result<std::string, common::Cp437Fault> cp437 = common::Utf8ToCp437Strict(utf8);
  return cp437 ? *cp437 : "?";
}

std::string Repeat(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// Strips blanks only, not tabs; a text of nothing but blanks gives an empty string.
std::string Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return "";
  std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> Words(std::string_view s) {
  std::istringstream in{std::string(s)};
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Always returns at least one part, so parts[0] can be read without a check. An empty field
// between two bars is kept as an empty string, which keeps the later fields at their index.
std::vector<std::string> SplitBars(std::string_view s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t bar = s.find('|', start);
    parts.push_back(Trim(s.substr(start, bar == std::string_view::npos ? s.npos : bar - start)));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// The search goes on after the inserted text, so a replacement that itself contains `from` is not
// expanded again. `from` must not be empty, or the loop would never end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string PadRight(std::string s, int width) {
  if (static_cast<int>(s.size()) < width) s.append(width - s.size(), ' ');
  return s;
}

// An odd surplus puts the extra blank after the text: 21 characters in 76 get 27 blanks before and
// 28 after. A text wider than the field comes back whole, which is why RenderChart checks the
// width separately.
std::string Centre(const std::string& s, int width) {
  int before = (width - static_cast<int>(s.size())) / 2;
  return PadRight(std::string(std::max(before, 0), ' ') + s, width);
}

// "Ox", "Ox and Dragon", "Ox, Dragon and Monkey".
std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += (i + 1 == names.size()) ? " and " : ", ";
    out += names[i];
  }
  return out;
}

// Replaces each "{marks 5 4}" by the signs whose partnership earns those marks, best first.
std::string ExpandMarkLists(const ChartTable& table, int animal, std::string text,
                            common::Findings& found) {
  // Each pass replaces the marker it found, even when by nothing, so the search can start from the
  // beginning again and still come to an end.
  for (std::size_t at = text.find("{marks"); at != std::string::npos; at = text.find("{marks")) {
    std::size_t end = text.find('}', at);
    if (end == std::string::npos) {
      found.Add({}, 0, "summary: unclosed {marks");
      return text;
    }
    std::vector<std::string> names;
    // 6 is the length of "{marks". In "{marks 5 4}" the brace stands 10 past the start, so the 4
    // characters " 5 4" are split into words. The names follow the order in which the marks are
    // written, and within one mark the order of kAnimals.
    for (const std::string& wanted : Words(text.substr(at + 6, end - at - 6))) {
      int marks = std::atoi(wanted.c_str());
      for (int other = 0; other < 12; ++other) {
        if (other != animal && table.MarksOf(animal, other) == marks) {
          names.emplace_back(kAnimals[other]);
        }
      }
    }
    if (names.empty()) {
      found.Add({}, 0,
                "summary of " + std::string(kAnimals[animal]) + ": no sign has the marks " +
                    text.substr(at, end - at + 1));
    }
    text.replace(at, end - at + 1, JoinNames(names));
  }
  return text;
}

// Always kMostMarks characters for marks from 0 to 5: 3 marks give three filled squares and two
// dots.
std::string MarksBar(int marks) {
  return Repeat(G("■"), marks) + Repeat(G("·"), kMostMarks - marks);
}

}  // namespace

// The name must match exactly, case included. The index returned is the one used for the rows and
// columns of every 12 by 12 table here.
std::optional<int> AnimalIndex(std::string_view name) {
  auto it = std::find(kAnimals.begin(), kAnimals.end(), name);
  if (it == kAnimals.end()) return std::nullopt;
  return static_cast<int>(it - kAnimals.begin());
}

// "same" and "none" are never stored in the relation table but made up here, so the table file
// needs a kind line for each of them as for the named relations.
std::string ChartTable::RelationOf(int a, int b) const {
  if (a == b) return "same";
  return relation[a][b].empty() ? "none" : relation[a][b];
}

// A relation without a kind line earns 0, which lies outside the range 1 to 5 and so is reported
// by the closing check of ParseChartTable.
int ChartTable::MarksOf(int a, int b) const {
  auto it = kind_marks.find(RelationOf(a, b));
  return it == kind_marks.end() ? 0 : it->second;
}

common::Checked<ChartTable> ParseChartTable(std::string_view utf8) {
  ChartTable table;
  common::Findings found;
  // Words for a pair hold both ways round, words for a couple only for that man and that woman.
  // They are kept apart until the whole file is read, so that a couple line wins over a pair line
  // wherever either stands.
  std::array<std::array<std::string, 12>, 12> pair_words;
  std::array<std::array<bool, 12>, 12> couple_given{};
  int number = 0;
  for (const std::string& raw : SplitLines(utf8)) {
    ++number;
    std::string trimmed = Trim(raw);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const common::Result<std::string, common::Cp437Fault> cp437 =
        common::Utf8ToCp437Strict(trimmed);
    if (!cp437) {
      found.Add({}, number, "a character outside code page 437");
      continue;
    }
    std::vector<std::string> parts = SplitBars(*cp437);
    std::vector<std::string> head = Words(parts[0]);
    if (head.empty()) {
      found.Add({}, number, "a line must start with a keyword");
      continue;
    }
    const std::string& what = head[0];
    // The signs the line names from word `from` on; nothing when one is unknown (each such
    // word a fault).
    auto animals = [&](std::size_t from) -> std::optional<std::vector<int>> {
      std::vector<int> signs;
      bool known = true;
      // Goes on after an unknown name, so one reading reports every misspelt sign of the line.
      for (std::size_t i = from; i < head.size(); ++i) {
        if (const std::optional<int> index = AnimalIndex(head[i])) {
          signs.push_back(*index);
        } else {
          found.Add({}, number, "unknown sign \"" + head[i] + "\"");
          known = false;
        }
      }
      if (!known) return std::nullopt;
      return signs;
    };
    // Index 0 is the keyword part, so the texts count from 1. A missing text is recorded and read
    // as empty, and parsing goes on.
    auto text = [&](std::size_t index) -> std::string {
      if (parts.size() <= index || parts[index].empty()) {
        found.Add({}, number, "text missing after '|'");
        return "";
      }
      return parts[index];
    };
    auto sex = [&]() -> char {
      if (head.size() != 2 || (head[1] != "m" && head[1] != "f")) {
        found.Add({}, number, "expected the sex letter m or f");
        return 'm';
      }
      return head[1][0];
    };

    if (what == "rating" && head.size() == 2) {
      int marks = std::atoi(head[1].c_str());
      if (marks < 1 || marks > kMostMarks) found.Add({}, number, "marks run from 1 to 5");
      table.rating_text[marks] = text(1);
    } else if (what == "kind" && head.size() == 3) {
      table.kind_marks[head[1]] = std::atoi(head[2].c_str());
    } else if ((what == "triad" && head.size() == 4) ||
               ((what == "harmony" || what == "clash" || what == "harm") && head.size() == 3)) {
      const std::optional<std::vector<int>> named = animals(1);
      if (!named) continue;
      const std::vector<int>& signs = *named;
      // Visits every ordered pair, so the relation is stored in both directions and MarksOf gives
      // the same answer whichever sign comes first. A triad of three signs fills six slots.
      for (std::size_t i = 0; i < signs.size(); ++i) {
        for (std::size_t j = 0; j < signs.size(); ++j) {
          if (i == j) continue;
          std::string& slot = table.relation[signs[i]][signs[j]];
          // Naming a pair again in the same relation is accepted; a different relation, or one
          // sign named twice on the line, is a fault.
          if (signs[i] == signs[j] || (!slot.empty() && slot != what)) {
            found.Add({}, number, "a pair already stands in another relation");
          }
          slot = what;
        }
      }
    } else if (what == "title") {
      table.title[sex()] = text(1);
    } else if (what == "partner") {
      table.partner[sex()] = text(1);
    } else if (what == "header") {
      table.header[sex()] = {text(1), text(2), text(3)};
    } else if (what == "summary" && head.size() == 1) {
      table.summary = text(1);
    } else if (what == "key" && head.size() == 1) {
      // Unlike the other texts, a key line may be empty: it gives a blank line in the legend.
      table.key_lines.push_back(parts.size() > 1 ? parts[1] : "");
    } else if ((what == "pair" || what == "couple") && head.size() == 3) {
      const std::optional<std::vector<int>> named = animals(1);
      if (!named) continue;
      const std::vector<int>& signs = *named;
      if (what == "couple") {
        // The man's sign comes first on a couple line, the woman's second; table.words is indexed
        // in that order.
        table.words[signs[0]][signs[1]] = text(1);
        couple_given[signs[0]][signs[1]] = true;
      } else {
        // Since both directions are filled, the same two signs in reverse order also count as
        // given twice.
        if (!pair_words[signs[0]][signs[1]].empty()) found.Add({}, number, "pair given twice");
        pair_words[signs[0]][signs[1]] = pair_words[signs[1]][signs[0]] = text(1);
      }
    } else {
      found.Add({}, number, "cannot read \"" + trimmed + "\"");
    }
  }

  // Has to wait for the end of the file, because relations, kinds, ratings and words may come in
  // any order.
  for (int man = 0; man < 12; ++man) {
    for (int woman = 0; woman < 12; ++woman) {
      if (!couple_given[man][woman]) table.words[man][woman] = pair_words[man][woman];
      if (table.words[man][woman].empty()) {
        found.Add({}, 0,
                  "no words for the " + std::string(kAnimals[man]) + " man with the " +
                      std::string(kAnimals[woman]) + " woman");
      }
      int marks = table.MarksOf(man, woman);
      if (marks < 1 || marks > kMostMarks || !table.rating_text.count(marks)) {
        found.Add({}, 0, "no rating for the relation \"" + table.RelationOf(man, woman) + "\"");
      }
    }
  }
  for (char s : kSexes) {
    if (!table.title.count(s) || !table.partner.count(s) || !table.header.count(s)) {
      found.Add({}, 0, std::string("title, partner or header missing for ") + s);
    }
  }
  if (table.summary.empty()) found.Add({}, 0, "summary missing");
  if (std::count(table.key_lines.begin(), table.key_lines.end(), "{ratings}") != 1) {
    found.Add({}, 0, "the key needs exactly one {ratings} line");
  }
  return found.Outcome(std::move(table));
}

// Draws the page of one person, `sex` and `animal`, against the twelve possible partners. `animal`
// must be 0 to 11, and the title, partner and header for `sex` must be present, since at() throws
// without them.
common::Checked<std::vector<std::string>> RenderChart(const ChartTable& table, char sex,
                                                      int animal) {
  common::Findings found;
  const std::string sign(kAnimals[animal]);
  const std::string name = std::string(1, sex) + sign + ".CHT";
  // Records a text that is too wide but does not cut it, so drawing continues and every such text
  // on the page is reported.
  auto fit = [&](const std::string& s, int width) {
    if (static_cast<int>(s.size()) > width) {
      found.Add(name, 0, "\"" + s + "\" is wider than " + std::to_string(width));
    }
    return PadRight(s, width);
  };
  const std::string v = G("║"), bar = G("│");
  // The same cell widths as in row, which adds a blank on both sides of each text, so the
  // junctions fall exactly on the bars: 14 + 1 + 7 + 1 + 53 = 76 within the frame.
  auto rule = [&](const char* left, const char* fill, const char* a, const char* b,
                  const char* right) {
    return G(left) + Repeat(G(fill), kSignCell) + G(a) + Repeat(G(fill), kMarksCell) + G(b) +
           Repeat(G(fill), kWordsCell) + G(right);
  };
  auto row = [&](const std::string& c1, const std::string& c2, const std::string& c3) {
    return v + " " + fit(c1, kSignCell - 2) + " " + bar + " " + fit(c2, kMarksCell - 2) + " " +
           bar + " " + fit(c3, kWordsCell - 2) + " " + v;
  };

  std::vector<std::string> lines;
  lines.push_back(G("╔") + Repeat(G("═"), kInner) + G("╗"));
  std::string title = ReplaceAll(table.title.at(sex), "{sign}", sign);
  // Called for the width check alone; Centre does the padding.
  fit(title, kInner - 2);
  lines.push_back(v + Centre(title, kInner) + v);
  lines.push_back(rule("╠", "═", "╤", "╤", "╣"));
  const auto& head = table.header.at(sex);
  lines.push_back(row(head[0], head[1], head[2]));
  lines.push_back(rule("╟", "─", "┼", "┼", "╢"));
  for (int other = 0; other < 12; ++other) {
    // The words are indexed by man, then woman, so the reader's own sign goes first on a man's
    // chart and second on a woman's. With sex 'f', animal 1 and other 4, the words are those of
    // man 4 with woman 1.
    int man = sex == 'm' ? animal : other;
    int woman = sex == 'm' ? other : animal;
    lines.push_back(row(ReplaceAll(table.partner.at(sex), "{sign}", std::string(kAnimals[other])),
                        MarksBar(table.MarksOf(animal, other)), table.words[man][woman]));
  }
  lines.push_back(rule("╟", "─", "┴", "┴", "╢"));
  // Expanded before it is fitted, because the length of the lists of names decides whether the
  // summary fits its line.
  std::string summary = ExpandMarkLists(table, animal, table.summary, found);
  lines.push_back(v + " " + fit(summary, kInner - 2) + " " + v);
  lines.push_back(G("╚") + Repeat(G("═"), kInner) + G("╝"));
  return found.Outcome(std::move(lines));
}

common::Checked<std::vector<std::string>> RenderKey(const ChartTable& table) {
  common::Findings found;
  std::vector<std::string> lines;
  for (const std::string& line : table.key_lines) {
    if (line != "{ratings}") {
      lines.push_back(line);
      continue;
    }
    // Runs backwards through the ratings, so the highest marks head the legend.
    for (auto it = table.rating_text.rbegin(); it != table.rating_text.rend(); ++it) {
      lines.push_back("  " + MarksBar(it->first) + "  " + it->second);
    }
  }
  // Checked after the ratings are filled in, so their lines, with the bar and its blanks, are
  // measured too.
  for (const std::string& line : lines) {
    if (static_cast<int>(line.size()) > kWidest) {
      found.Add("KEY.CHT", 0, "\"" + line + "\" is wider than " + std::to_string(kWidest));
    }
  }
  return found.Outcome(std::move(lines));
}

}  // namespace horoscope::texts
