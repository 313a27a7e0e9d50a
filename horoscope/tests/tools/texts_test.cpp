// The maker of the data texts: the chart table's reader and its charts, the DOS text files,
// and every fault of the sources named as the build shows it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/posix_io.h"
#include "common/source_faults.h"
#include "common/testing/scratch_dir.h"
#include "common/testing/shell.h"
#include "tools/chart_table.h"
#include "tools/dos_text.h"
#include "tools/text_faults.h"

namespace common {
// A fault as the tools print it, in a test's failure.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.Text(); }
}  // namespace common

namespace horoscope::texts {
namespace {

namespace fs = std::filesystem;
using common::Fault;
using common::Faults;

const fs::path kSources = HOROSCOPE_TEXT_SOURCES;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The real chart table with `from` replaced by `to` (a whole line of it, or more).
std::string TableWith(const std::string& from, const std::string& to) {
  std::string text = Slurp(kSources / "charts.txt");
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The faults of reading `text` and drawing every chart and the key from it.
Faults FaultsOf(const std::string& text) {
  const common::Checked<ChartTable> table = ParseChartTable(text);
  if (!table) return table.error();
  Faults faults;
  for (char sex : kSexes) {
    for (int animal = 0; animal < 12; ++animal) {
      const auto chart = RenderChart(*table, sex, animal);
      if (!chart) faults.insert(faults.end(), chart.error().begin(), chart.error().end());
    }
  }
  if (const auto key = RenderKey(*table); !key) {
    faults.insert(faults.end(), key.error().begin(), key.error().end());
  }
  return faults;
}

TEST(ChartTableTest, TheRealTableDrawsEveryChartAtItsWidth) {
  const common::Checked<ChartTable> table = ParseChartTable(Slurp(kSources / "charts.txt"));
  ASSERT_TRUE(table) << common::FaultLines(table.error());
  for (char sex : kSexes) {
    for (int animal = 0; animal < 12; ++animal) {
      const auto chart = RenderChart(*table, sex, animal);
      ASSERT_TRUE(chart) << common::FaultLines(chart.error());
      ASSERT_EQ(chart->size(), 20u);  // frame, title, head, twelve signs, summary
      for (const std::string& line : *chart) EXPECT_EQ(line.size(), 78u) << sex << animal;
    }
  }
  EXPECT_TRUE(RenderKey(*table));
}

// `faults` and then `count` times `more`.
Faults WithRepeated(Faults faults, const Fault& more, size_t count) {
  faults.insert(faults.end(), count, more);
  return faults;
}

TEST(ChartTableTest, EveryFaultIsNamedWithItsLine) {
  const std::string words = "pair Dog Pig | Faithful and kind; a modest home full of trust.";
  struct Case {
    std::string text;
    Faults faults;
  };
  const Case cases[] = {
      // Lines after the last of the table (167), each fault of a line by its number.
      {TableWith(words, words + "\npair Rat Cat | words\nfrobnicate\ntriad Rat Emu Gnu"),
       {{"", 168, "unknown sign \"Cat\""},
        {"", 169, "cannot read \"frobnicate\""},
        {"", 170, "unknown sign \"Emu\""},
        {"", 170, "unknown sign \"Gnu\""}}},
      // A rating out of range, and then none for the six harmonious pairs, each either way.
      {TableWith("rating 5 |", "rating 6 |"),
       WithRepeated({{"", 7, "marks run from 1 to 5"}},
                    {"", 0, "no rating for the relation \"harmony\""}, 12)},
      {TableWith("summary | Happiest", "# summary | Happiest"), {{"", 0, "summary missing"}}},
      {TableWith("key | {ratings}", "key | ratings"),
       {{"", 0, "the key needs exactly one {ratings} line"}}},
      {TableWith("title f |", "title x |"),
       {{"", 55, "expected the sex letter m or f"},
        {"", 0, "title, partner or header missing for f"}}},
      // The last pair: its words go to the four charts of the two signs, the cell's width
      // taken whole and not one column more.
      {TableWith(words, "pair Dog Pig | " + std::string(51, 'w')), {}},
      {TableWith(words, "pair Dog Pig | " + std::string(52, 'w')),
       {{"mDog.CHT", 0, "\"" + std::string(52, 'w') + "\" is wider than 51"},
        {"mPig.CHT", 0, "\"" + std::string(52, 'w') + "\" is wider than 51"},
        {"fDog.CHT", 0, "\"" + std::string(52, 'w') + "\" is wider than 51"},
        {"fPig.CHT", 0, "\"" + std::string(52, 'w') + "\" is wider than 51"}}},
      {TableWith(words, "# gone"),
       {{"", 0, "no words for the Dog man with the Pig woman"},
        {"", 0, "no words for the Pig man with the Dog woman"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaultsOf(c.text), c.faults) << common::FaultLines(FaultsOf(c.text));
  }
}

TEST(TextFaultsTest, AFaultIsWordedByWhatItNames) {
  const std::pair<Fault, const char*> cases[] = {
      {{"Rat.txt", 3, "trailing blank"}, "Rat.txt line 3: trailing blank"},
      {{"Ox.txt", 0, "cannot be read"}, "Ox.txt: cannot be read"},
      {{"", 12, "unknown sign \"Cat\""}, "line 12: unknown sign \"Cat\""},
      {{"", 0, "summary missing"}, "summary missing"},
  };
  for (const auto& [fault, worded] : cases) EXPECT_EQ(FaultWording(fault), worded);
}

TEST(DosTextTest, LinesEndInCarriageReturnAndLineFeedAndFailuresSayWhy) {
  testing_files::ScratchDir scratch("htexts");
  const fs::path file = scratch.path() / "new" / "folder" / "A.SGN";
  ASSERT_TRUE(WriteDosText(file, {"one", "", "\xb0two"}));
  EXPECT_EQ(Slurp(file), "one\r\n\r\n\xb0two\r\n");
  const common::Result<std::string> read = common::ReadWholeFile(file.string());
  ASSERT_TRUE(read);
  EXPECT_EQ(SplitLines(*read), (std::vector<std::string>{"one", "", "\xb0two"}));

  const common::Result<std::string> missing = common::ReadWholeFile((scratch.path() / "none.txt").string());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, ENOENT);
  EXPECT_EQ(missing.error().subject, (scratch.path() / "none.txt").string());
  const common::Status under = WriteDosText(file / "B.SGN", {"x"});  // under a file
  ASSERT_FALSE(under);
  EXPECT_EQ(under.error().code, ENOTDIR);
  EXPECT_EQ(under.error().subject, (file / "B.SGN").string());
}

// A copy of the real sources to plant faults in.
fs::path CopyOfSources(const fs::path& root) {
  const fs::path copy = root / "src";
  fs::create_directories(copy);
  fs::copy(kSources / "signs", copy / "signs");
  fs::copy_file(kSources / "charts.txt", copy / "charts.txt");
  return copy;
}

int MakeTexts(const fs::path& source, const fs::path& out, std::string& said) {
  return testing_shell::RunShell(testing_shell::Quote(HOROSCOPE_TEXTS_PROGRAM) + " " +
                                     testing_shell::Quote(source.string()) + " " +
                                     testing_shell::Quote(out.string()),
                                 said);
}

TEST(MakeTextsTest, EveryFaultOfEverySourceIsNamedAndNothingIsWritten) {
  testing_files::ScratchDir scratch("htexts");
  const fs::path source = CopyOfSources(scratch.path());
  Put(source / "signs" / "Rat.txt", "line one\n\tTabbed\ntrailing \n");
  fs::remove(source / "signs" / "Ox.txt");
  Put(source / "signs" / "Tiger.txt", "");
  // A folder where a source should be cannot be read; it is not an empty source.
  fs::remove(source / "signs" / "Dog.txt");
  fs::create_directory(source / "signs" / "Dog.txt");
  // The last sign: a character the code page lacks, a line one column too wide.
  Put(source / "signs" / "Pig.txt",
      "\xe7\x8e\x8b is not in it\n" + std::string(77, 'x') + "\n" + std::string(76, 'x') + "\n");
  std::ofstream(source / "charts.txt", std::ios::app) << "pair Rat Cat | words\n";
  std::string said;
  EXPECT_EQ(MakeTexts(source, scratch.path() / "out", said), 1);
  EXPECT_EQ(said,
            "make_texts: Rat.txt line 2: a control character (tab?)\n"
            "make_texts: Rat.txt line 3: trailing blank\n"
            "make_texts: Ox.txt: cannot be read\n"
            "make_texts: Tiger.txt: empty\n"
            "make_texts: Dog.txt: cannot be read\n"
            "make_texts: Pig.txt line 1: a character outside code page 437\n"
            "make_texts: Pig.txt line 2: 77 columns, more than 76\n"
            "make_texts: line 168: unknown sign \"Cat\"\n");
  EXPECT_FALSE(fs::exists(scratch.path() / "out"));
}

TEST(MakeTextsTest, FilesBeforeTheFirstFaultAreWrittenAndAFolderThatCannotBeIsSaid) {
  testing_files::ScratchDir scratch("htexts");
  const fs::path source = CopyOfSources(scratch.path());
  fs::remove(source / "charts.txt");
  std::string said;
  EXPECT_EQ(MakeTexts(source, scratch.path() / "out", said), 1);
  EXPECT_EQ(said, "make_texts: charts.txt: cannot be read\n");
  size_t written = 0;
  for (const auto& entry : fs::directory_iterator(scratch.path() / "out")) {
    EXPECT_EQ(entry.path().extension(), ".SGN");
    ++written;
  }
  EXPECT_EQ(written, 12u);
  // The last of them whole: its source (all ASCII) in DOS lines.
  std::string pig;
  for (const std::string& line : SplitLines(Slurp(source / "signs" / "Pig.txt"))) {
    pig += line + "\r\n";
  }
  EXPECT_EQ(Slurp(scratch.path() / "out" / "Pig.SGN"), pig);

  Put(scratch.path() / "file", "");
  EXPECT_EQ(MakeTexts(kSources, scratch.path() / "file" / "out", said), 1);
  EXPECT_EQ(said,
            "make_texts: cannot write into " + (scratch.path() / "file" / "out").string() + "\n");
}

}  // namespace
}  // namespace horoscope::texts
