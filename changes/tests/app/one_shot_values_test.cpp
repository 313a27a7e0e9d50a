// The values of the one-shot reading's JSON form against figures found another way: the
// hexagram received and the one the changing lines lead to, for every one of the 4096 sets of
// six lines, against the table of the King Wen numbers by upper and lower trigram written out
// here; the judgment and every line text of the hexagrams at the ends of the two line-text
// files (SEEK1.DAT holds indexes 1 to 30, SEEK2.DAT 31 to 64) against the sources the files are
// packed from; and the question at the edges of the controls it may not hold.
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

TEST(OneShotValues, EveryLineSetGivesTheHexagramsOfItsTrigrams) {
  std::vector<int> numbers(65, 0);
  for (int code = 0; code < 4096; ++code) {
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
    EXPECT_EQ(j["hexagram"]["number"], KingWen(received));
    EXPECT_EQ(j["changing"], changing);
    if (changing.empty()) {
      EXPECT_TRUE(j["second"].is_null());
    } else {
      EXPECT_EQ(j["second"]["number"], KingWen(resulting));
    }
    EXPECT_EQ(j["method"], "lines");
    EXPECT_TRUE(j["question"].is_null());
    ++numbers[j["hexagram"]["number"].get<int>()];
  }
  // Each hexagram is received from 64 line sets.
  for (int n = 1; n <= 64; ++n) EXPECT_EQ(numbers[n], 64) << n;
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

// The real program with `args`, without a terminal or a journal, in a scratch directory.
Outcome Changes(const std::vector<std::string>& args) {
  const fs::path dir = testing_files::MakeScratchDir("changes_one_shot_values");
  std::string command = "cd " + testing_shell::Quote(dir.string()) + " && " +
                        testing_shell::Quote(SUITE_BINARY_DIR "/bin/changes") + " --no-journal";
  for (const std::string& arg : args) command += " " + testing_shell::Quote(arg);
  Outcome run;
  std::string ignored;
  run.status = testing_shell::RunShell("( " + command + " </dev/null >out 2>err )", ignored);
  std::ifstream out(dir / "out"), err(dir / "err");
  run.out.assign(std::istreambuf_iterator<char>(out), {});
  run.err.assign(std::istreambuf_iterator<char>(err), {});
  fs::remove_all(dir);
  return run;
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
