// The values of the one-shot reading's JSON form against figures found another way: the
// hexagram received, the one the changing lines lead to and the three derived from it, with
// their signs, for every one of the 4096 sets of six lines, against the table of the King Wen
// numbers by upper and lower trigram written out here; the judgment and every line text of the
// hexagrams at the ends of the two line-text files (SEEK1.DAT holds indexes 1 to 30, SEEK2.DAT
// 31 to 64) against the sources the files are packed from, and as paragraphs; the same
// hexagrams in the journal's export of the readings it kept; and the question at the edges of
// the controls it may not hold.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/one_shot.h"
#include "common/testing/scratch_dir.h"
#include "common/testing/shell.h"
#include "run_changes.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The trigrams by their lines, bottom first (true for yang): heaven, thunder, water, mountain,
// earth, wind, fire, lake.
constexpr std::array<std::array<bool, 3>, 8> kTrigrams = {{{true, true, true},
                                                           {true, false, false},
                                                           {false, true, false},
                                                           {false, false, true},
                                                           {false, false, false},
                                                           {false, true, true},
                                                           {true, false, true},
                                                           {true, true, false}}};
// The King Wen number by upper trigram (row) and lower trigram (column), both in that order.
constexpr int kKingWen[8][8] = {{1, 25, 6, 33, 12, 44, 13, 10},   {34, 51, 40, 62, 16, 32, 55, 54},
                                {5, 3, 29, 39, 8, 48, 63, 60},    {26, 27, 4, 52, 23, 18, 22, 41},
                                {11, 24, 7, 15, 2, 46, 36, 19},   {9, 42, 59, 53, 20, 57, 37, 61},
                                {14, 21, 64, 56, 35, 50, 30, 38}, {43, 17, 47, 31, 45, 28, 49, 58}};

int Trigram(bool bottom, bool middle, bool top) {
  for (int t = 0; t < 8; ++t) {
    if (kTrigrams[t] == std::array<bool, 3>{bottom, middle, top}) return t;
  }
  return -1;
}

// The King Wen number of six lines, bottom first.
int KingWen(const std::array<bool, 6>& yang) {
  return kKingWen[Trigram(yang[3], yang[4], yang[5])][Trigram(yang[0], yang[1], yang[2])];
}

// The hexagram's sign: Unicode keeps the 64 in King Wen's order from U+4DC0.
std::string Sign(int kingWen) {
  const char32_t c = 0x4DC0 + kingWen - 1;
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

// The number and the sign of a hexagram of the JSON form.
void ExpectHexagram(const Json& hexagram, int kingWen, const char* which) {
  EXPECT_EQ(hexagram["number"], kingWen) << which;
  EXPECT_EQ(hexagram["sign"], Sign(kingWen)) << which;
}

// The 1024 line sets of each value of the top line are a test of their own, so that ctest
// spreads them.
class EveryLineSet : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(TopLine, EveryLineSet, ::testing::Values(6, 7, 8, 9));

TEST_P(EveryLineSet, GivesTheHexagramsOfItsTrigrams) {
  std::vector<int> numbers(65, 0);
  for (int code = (GetParam() - 6) << 10; code < (GetParam() - 5) << 10; ++code) {
    std::array<int, 6> lines{};
    std::array<bool, 6> received{}, resulting{};
    std::vector<int> changing;
    for (int i = 0; i < 6; ++i) {
      lines[i] = 6 + (code >> (2 * i)) % 4;
      received[i] = lines[i] == 7 || lines[i] == 9;
      resulting[i] = lines[i] == 7 || lines[i] == 6;  // old yin turns yang, old yang yin
      if (lines[i] == 6 || lines[i] == 9) changing.push_back(i + 1);
    }
    const Json j = Json::parse(changes::ReadingJson(changes::ReadingOfLines(lines)));
    SCOPED_TRACE(j["lines"].dump());
    EXPECT_EQ(j["lines"], lines);
    ExpectHexagram(j["hexagram"], KingWen(received), "received");
    EXPECT_EQ(j["changing"], changing);
    if (changing.empty()) {
      EXPECT_TRUE(j["second"].is_null());
    } else {
      ExpectHexagram(j["second"], KingWen(resulting), "second");
    }
    // The nuclear hexagram of lines 2 to 4 under 3 to 5, the opposite of every line changed,
    // the inverse turned upside down.
    const std::array<bool, 6>& y = received;
    ExpectHexagram(j["nuclear"], KingWen({y[1], y[2], y[3], y[2], y[3], y[4]}), "nuclear");
    ExpectHexagram(j["opposite"], KingWen({!y[0], !y[1], !y[2], !y[3], !y[4], !y[5]}), "opposite");
    ExpectHexagram(j["inverse"], KingWen({y[5], y[4], y[3], y[2], y[1], y[0]}), "inverse");
    EXPECT_EQ(j["method"], "lines");
    EXPECT_TRUE(j["question"].is_null());
    ++numbers[j["hexagram"]["number"].get<int>()];
  }
  // The 32 hexagrams of that top line are each received from 32 line sets.
  int received = 0;
  for (int n = 1; n <= 64; ++n) {
    if (numbers[n] == 0) continue;
    ++received;
    EXPECT_EQ(numbers[n], 32) << n;
  }
  EXPECT_EQ(received, 32);
}

using changes_run::Changes;
using changes_run::Outcome;

// The environment of a run whose journal is `path`.
std::string JournalAt(const std::string& path) {
  return "CHANGES_JOURNAL=" + testing_shell::Quote(path);
}

// The source of a hexagram: its judgment (the lines up to the last that is not empty) and the
// texts of its six lines (a line's digit and the lines after it that start with a blank).
struct Source {
  std::string judgment;
  std::vector<std::string> lineTexts;
};

Source SourceOf(int kingWen) {
  char name[8];
  std::snprintf(name, sizeof name, "%02d.txt", kingWen);
  std::ifstream in(fs::path(SUITE_SOURCE_DIR) / "changes" / "data" / "hexagrams" / name);
  std::vector<std::string> judgment, page;
  std::vector<std::string>* into = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line == "@judgment") {
      into = &judgment;
    } else if (line == "@lines") {
      into = &page;
    } else if (into) {
      into->push_back(line);
    }
  }
  Source source;
  while (!judgment.empty() && judgment.back().empty()) judgment.pop_back();
  for (const std::string& line : judgment) {
    source.judgment += (source.judgment.empty() ? "" : "\n") + line;
  }
  for (const std::string& line : page) {
    if (!line.empty() && line[0] >= '1' && line[0] <= '6') {
      source.lineTexts.push_back(line);
    } else if (!source.lineTexts.empty() && !line.empty() && line[0] == ' ') {
      source.lineTexts.back() += "\n" + line;
    }
  }
  return source;
}

// Lines of a text as one paragraph: each line break, and the blank a continuation line
// starts with, one blank.
std::string Paragraph(const std::string& lines) {
  std::string text;
  for (size_t at = 0; at < lines.size(); ++at) {
    if (lines[at] != '\n') {
      text += lines[at];
      continue;
    }
    text += ' ';
    if (at + 1 < lines.size() && lines[at + 1] == ' ') ++at;
  }
  return text;
}

TEST(OneShotValues, TheTextsAtTheEndsOfBothLineTextFilesAreTheirSources) {
  // Every line changing, so that the reading holds all six line texts: the first and the last
  // index of each file, and King Wen's last hexagram.
  for (int index : {1, 2, 30, 31, 43, 64}) {
    std::string lines;
    std::array<bool, 6> yang{};
    for (int i = 0; i < 6; ++i) {
      yang[i] = ((index - 1) >> i) & 1;
      lines += yang[i] ? '9' : '6';
    }
    SCOPED_TRACE("index " + std::to_string(index) + ", lines " + lines);
    const Outcome run = Changes({"--lines", lines, "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json j = Json::parse(run.out);
    const int number = KingWen(yang);
    EXPECT_EQ(j["hexagram"]["number"], number);
    const Source source = SourceOf(number);
    ASSERT_EQ(source.lineTexts.size(), 6u);
    EXPECT_EQ(j["judgment"], source.judgment);
    EXPECT_EQ(j["changing"], (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(j["line_texts"], source.lineTexts);
    // The same as paragraphs: the judgment up to its image, the image, each line's text.
    const size_t image = source.judgment.find("\nThe Image:");
    ASSERT_NE(image, std::string::npos);
    EXPECT_EQ(j["texts"]["judgment"], Paragraph(source.judgment.substr(0, image)));
    EXPECT_EQ(j["texts"]["image"], Paragraph(source.judgment.substr(image + 1)));
    ASSERT_EQ(j["texts"]["lines"].size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
      EXPECT_EQ(j["texts"]["lines"][k], Paragraph(source.lineTexts[k])) << k + 1;
    }
    // Every line changes: the second hexagram is the opposite, with its own judgment.
    std::array<bool, 6> opposite{};
    for (int i = 0; i < 6; ++i) opposite[i] = !yang[i];
    EXPECT_EQ(j["second"]["number"], KingWen(opposite));
    EXPECT_EQ(j["second"]["judgment"], SourceOf(KingWen(opposite)).judgment);
  }
}

TEST(OneShotValues, TheJournalExportsTheHexagramsOfTheLinesItKept) {
  // Readings with a question are kept in the journal; its export gives their hexagrams.
  const testing_files::ScratchDir scratch("changes_journal_export_values");
  const fs::path& dir = scratch.path();
  const std::string journal = (dir / "journal.sqlite").string();
  const std::vector<std::string> sets = {"796886", "999999", "777777",
                                         "696969", "888888", "678978"};
  for (const std::string& lines : sets) {
    ASSERT_EQ(
        Changes({"--lines", lines, "--format", "json", "--question", "Q" + lines}, JournalAt(journal)).status,
        0);
  }
  const Outcome exported = Changes({"--journal", "export", "--format", "json"}, JournalAt(journal));
  ASSERT_EQ(exported.status, 0) << exported.err;
  const Json entries = Json::parse(exported.out);
  ASSERT_EQ(entries.size(), sets.size());
  for (size_t e = 0; e < sets.size(); ++e) {
    const Json& entry = entries[e];
    SCOPED_TRACE(sets[e]);
    std::array<bool, 6> y{}, resulting{};
    std::vector<int> lines;
    bool changes = false;
    for (int i = 0; i < 6; ++i) {
      const int value = sets[e][i] - '0';
      lines.push_back(value);
      y[i] = value % 2 == 1;
      resulting[i] = value == 7 || value == 6;
      changes = changes || value == 6 || value == 9;
    }
    EXPECT_EQ(entry["id"], e + 1);
    EXPECT_EQ(entry["method"], "lines");
    EXPECT_EQ(entry["question"], std::vector<std::string>{"Q" + sets[e]});
    EXPECT_EQ(entry["lines"], lines);
    EXPECT_EQ(entry["received"], KingWen(y));
    ExpectHexagram(entry["received_hexagram"], KingWen(y), "received");
    if (changes) {
      EXPECT_EQ(entry["resulting"], KingWen(resulting));
      ExpectHexagram(entry["resulting_hexagram"], KingWen(resulting), "resulting");
    } else {
      EXPECT_TRUE(entry["resulting"].is_null());
      EXPECT_TRUE(entry["resulting_hexagram"].is_null());
    }
    ExpectHexagram(entry["nuclear"], KingWen({y[1], y[2], y[3], y[2], y[3], y[4]}), "nuclear");
    ExpectHexagram(entry["opposite"], KingWen({!y[0], !y[1], !y[2], !y[3], !y[4], !y[5]}),
                   "opposite");
    ExpectHexagram(entry["inverse"], KingWen({y[5], y[4], y[3], y[2], y[1], y[0]}), "inverse");
    EXPECT_EQ(entry["comments"], Json::array());
    EXPECT_TRUE(entry["session"].is_null());
  }
}

TEST(OneShotValues, AQuestionHoldsNoControlOfEitherSet) {
  for (const char* question : {"A\u001fB", "A\u007fB", "A\u0080B", "A\u009fB"}) {
    const Outcome run = Changes({"--lines", "796886", "--format", "json", "--question", question});
    EXPECT_EQ(run.status, 64) << question;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              "changes: --question: a question cannot hold control characters");
  }
  const Outcome kept =
      Changes({"--lines", "796886", "--format", "json", "--question", "A\u00a0B~"});
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(Json::parse(kept.out)["question"], "A\u00a0B~");
}

}  // namespace
