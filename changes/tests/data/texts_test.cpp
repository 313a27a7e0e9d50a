// The texts of the Book read against the program's own tables: each line-text page labels its
// lines by the figure of its hexagram, each source speaks of the hexagram its number names, no
// line that must carry text is empty, and the glossary holds one entry per key, in key order.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp437.h"
#include "model/glossary_tables.h"
#include "model/hexagram_tables.h"

namespace changes {
namespace {

const std::string kDataDir = TEST_SOURCE_DIR "/../../data";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a source; the newline that ends the last line opens no further line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string WithoutLeadingBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string{} : std::string(s.substr(first));
}

// Screen columns of a UTF-8 line: one per character (every character is a CP437 one).
std::size_t Columns(const std::string& line) {
  std::size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

bool StartsWithDigit(const std::string& line) {
  return !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]));
}

// A hexagram source: "@judgment", its five lines, "@lines", the eighteen page lines.
struct HexagramSource {
  int kingWen = 0;
  std::string file;
  std::vector<std::string> judgment;
  std::vector<std::string> page;
};

HexagramSource ReadHexagram(int kingWen) {
  HexagramSource source;
  source.kingWen = kingWen;
  source.file = (kingWen < 10 ? "0" : "") + std::to_string(kingWen) + ".txt";
  const auto lines = SplitLines(ReadFile(kDataDir + "/hexagrams/" + source.file));
  if (lines.size() == 25 && lines[0] == "@judgment" && lines[6] == "@lines") {
    source.judgment.assign(lines.begin() + 1, lines.begin() + 6);
    source.page.assign(lines.begin() + 7, lines.end());
  }
  return source;
}

std::vector<HexagramSource> AllHexagrams() {
  std::vector<HexagramSource> all;
  for (int n = 1; n <= kHexagramCount; ++n) all.push_back(ReadHexagram(n));
  return all;
}

// "3 Nine in the third place": the traditional name of line i (1 to 6) of a figure.
std::string LineLabel(int i, LineCode code) {
  static const char* const kPlaces[6] = {"at the beginning",   "in the second place",
                                         "in the third place", "in the fourth place",
                                         "in the fifth place", "at the top"};
  return std::to_string(i) + (code == 1 ? " Nine " : " Six ") + kPlaces[i - 1];
}

TEST(HexagramTexts, EverySourceHasAJudgmentOfFiveLinesAndAPageOfEighteen) {
  for (const auto& source : AllHexagrams()) {
    EXPECT_EQ(source.judgment.size(), 5u) << source.file;
    EXPECT_EQ(source.page.size(), 18u) << source.file;
  }
}

TEST(HexagramTexts, EveryLineFitsItsSeventyEightColumns) {
  for (const auto& source : AllHexagrams()) {
    for (const auto* part : {&source.judgment, &source.page}) {
      for (const auto& line : *part) EXPECT_LE(Columns(line), 78u) << source.file << ": " << line;
    }
  }
}

TEST(HexagramTexts, LineLabelsFollowTheFigureOfTheHexagram) {
  for (const auto& source : AllHexagrams()) {
    const HexagramLines figure = KingWenLines(static_cast<KingWenNumber>(source.kingWen));
    std::vector<std::string> labels;
    for (const auto& line : source.page) {
      if (StartsWithDigit(line)) labels.push_back(line.substr(0, line.find(':')));
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= 6; ++i) expected.push_back(LineLabel(i, figure[i - 1]));
    EXPECT_EQ(labels, expected) << source.file;
  }
}

TEST(HexagramTexts, PageIsAHeadingThenSixGroupsOfTextWithEmptyLinesOnlyAtTheEnd) {
  for (const auto& source : AllHexagrams()) {
    if (source.page.size() != 18) continue;  // reported by the format test
    const auto& page = source.page;
    ASSERT_FALSE(page[0].empty()) << source.file << ": no heading";
    EXPECT_FALSE(StartsWithDigit(page[0])) << source.file << ": heading " << page[0];
    EXPECT_TRUE(StartsWithDigit(page[1])) << source.file << ": line 1 does not follow the heading";

    std::size_t end = page.size();
    while (end > 1 && page[end - 1].empty()) --end;
    int groupLines = 1;  // text lines of the group being read; the heading stands before line 1
    for (std::size_t k = 1; k < end; ++k) {
      const std::string& line = page[k];
      const std::string where = source.file + " page line " + std::to_string(k + 1);
      if (StartsWithDigit(line)) {
        EXPECT_GT(groupLines, 0) << where << ": the line before has no text";
        const auto colon = line.find(':');
        EXPECT_NE(colon, std::string::npos) << where << ": label without colon: " << line;
        const bool textOnLabelLine =
            colon != std::string::npos && !WithoutLeadingBlanks(line.substr(colon + 1)).empty();
        groupLines = textOnLabelLine ? 1 : 0;
        continue;
      }
      if (line.size() < 2) {
        ADD_FAILURE() << where << ": empty line inside the texts";
        continue;
      }
      EXPECT_EQ(line[0], ' ') << where << ": continuation without its blank: " << line;
      EXPECT_NE(line[1], ' ') << where << ": more than one blank: " << line;
      EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(line[1])))
          << where << ": continuation that reads as a line number: " << line;
      ++groupLines;
    }
    EXPECT_GT(groupLines, 0) << source.file << ": the top line has no text";
  }
}

TEST(HexagramTexts, JudgmentLinesAreAllWritten) {
  for (const auto& source : AllHexagrams()) {
    for (std::size_t j = 0; j < source.judgment.size(); ++j) {
      EXPECT_FALSE(WithoutLeadingBlanks(source.judgment[j]).empty())
          << source.file << " judgment line " << j + 1;
    }
  }
}

TEST(HexagramTexts, PageHeadingNamesTheHexagramAsTheScreenDoes) {
  for (const auto& source : AllHexagrams()) {
    if (source.page.empty()) continue;
    const auto index = HexagramIndexOf(static_cast<KingWenNumber>(source.kingWen));
    const std::string name = WithoutLeadingBlanks(HexagramEnglishName(index));
    EXPECT_NE(source.page[0].find(name), std::string::npos)
        << source.file << ": heading \"" << source.page[0] << "\" does not name " << name;
  }
}

// The words by which an image names a trigram, by the trigram's lines: bit 0 for its bottom
// line, set when the line is yang.
const std::vector<std::string>& TrigramWords(int bits) {
  static const std::vector<std::string> kWords[8] = {
      {"earth"},                                                     // 000 K'un
      {"thunder"},                                                   // 001 Chen
      {"water", "waters", "rain", "cloud", "clouds", "spring"},      // 010 K'an
      {"lake", "lakes"},                                             // 011 Tui
      {"mountain", "mountains"},                                     // 100 Ken
      {"fire", "flame", "light", "lightning", "sun", "brightness"},  // 101 Li
      {"wind", "winds", "wood", "tree", "trees"},                    // 110 Sun
      {"heaven", "heavens", "sky"},                                  // 111 Ch'ien
  };
  return kWords[bits];
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

bool NamesTrigram(const std::vector<std::string>& words, int bits) {
  for (const auto& w : TrigramWords(bits)) {
    for (const auto& v : words) {
      if (v == w) return true;
    }
  }
  return false;
}

TEST(HexagramTexts, JudgmentImageNamesBothTrigramsOfTheHexagram) {
  for (const auto& source : AllHexagrams()) {
    if (source.judgment.size() != 5) continue;
    const HexagramLines figure = KingWenLines(static_cast<KingWenNumber>(source.kingWen));
    int lower = 0;
    int upper = 0;
    for (int i = 0; i < 3; ++i) {
      if (figure[i] == 1) lower |= 1 << i;
      if (figure[i + 3] == 1) upper |= 1 << i;
    }
    const auto words = Words(source.judgment[3] + " " + source.judgment[4]);
    EXPECT_TRUE(NamesTrigram(words, lower)) << source.file << ": lower trigram not named";
    EXPECT_TRUE(NamesTrigram(words, upper)) << source.file << ": upper trigram not named";
  }
}

// The words of a UTF-8 text, in code page 437: letters (also with diacritics), hyphens and
// apostrophes between letters.
std::vector<std::string> Cp437Words(const std::string& utf8) {
  std::vector<std::string> words;
  std::string word;
  for (char c : common::Utf8ToCp437(utf8)) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalpha(byte) || byte >= 0x80 || ((c == '-' || c == '\'') && !word.empty())) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A word spelt with the base letters only.
std::string AsciiSpelling(const std::string& cp437) {
  std::string ascii;
  for (char c : cp437) ascii += c == '\x81' ? 'u' : c == '\x88' ? 'e' : c;
  return ascii;
}

// Every word as the texts print it finds the record that its spelling in base letters finds:
// Chun-Tzu with its u-umlaut in the judgments, the line texts and on the farewell screen.
TEST(GlossaryTexts, EveryWordAsPrintedFindsItsRecord) {
  std::vector<std::string> words =
      Cp437Words("The wise person heeds the advice of the Ch\u00fcn-Tzu!");  // the farewell
  for (const HexagramSource& source : AllHexagrams()) {
    for (const auto* lines : {&source.judgment, &source.page}) {
      for (const std::string& line : *lines) {
        for (std::string& word : Cp437Words(line)) words.push_back(std::move(word));
      }
    }
  }
  int withDiacritics = 0;
  for (const std::string& word : words) {
    const std::string ascii = AsciiSpelling(word);
    if (ascii == word) continue;
    ++withDiacritics;
    const std::uint8_t record = FindGlossaryWord(GlossaryKeyOf(ascii));
    if (record == 0) continue;
    EXPECT_EQ(FindGlossaryWord(GlossaryKeyOf(word)), record) << common::Cp437ToUtf8(word);
  }
  EXPECT_GE(withDiacritics, 2);
  EXPECT_EQ(FindGlossaryWord(GlossaryKeyOf("Ch\x81n-Tzu")), FindGlossaryKey("CHUN-TZ"));
}

TEST(GlossaryTexts, OneEntryPerKeyInTableOrderEachWithText) {
  const auto lines = SplitLines(ReadFile(kDataDir + "/glossary.txt"));
  std::vector<std::string> keys;
  std::vector<int> entryLines;
  for (const auto& line : lines) {
    if (!line.empty() && line[0] == '@') {
      keys.push_back(line.substr(1));
      entryLines.push_back(0);
    } else {
      ASSERT_FALSE(keys.empty()) << "text before the first key: " << line;
      if (entryLines.back() == 0) {
        EXPECT_FALSE(line.empty()) << "@" << keys.back() << " starts with an empty line";
      }
      ++entryLines.back();
      EXPECT_LE(Columns(line), 70u) << "@" << keys.back() << ": " << line;
    }
  }
  std::vector<std::string> expected;
  for (std::string_view key : GlossaryKeys) {
    expected.emplace_back(key.substr(0, key.find_last_not_of(' ') + 1));
  }
  EXPECT_EQ(keys, expected);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    EXPECT_GE(entryLines[k], 1) << "@" << keys[k];
    EXPECT_LE(entryLines[k], 7) << "@" << keys[k];
  }
}

}  // namespace
}  // namespace changes
