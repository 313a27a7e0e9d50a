#include "text/text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/scratch_dir.h"

namespace fs = std::filesystem;
using horoscope::MemoryStream;

namespace {

TEST(Wrap, BreaksBeforeTheWordThatWouldReachTheWidth) {
  // "the " would bring the first line to 54; the last word counts 7 with the end of the text.
  EXPECT_EQ(horoscope::WRAP("Ann was born in the year of the Dog on the day of the Dragon in "
                            "the month of the Snake.",
                            52),
            "Ann was born in the year of the Dog on the day of \n"
            "the Dragon in the month of the Snake.");
}

TEST(Wrap, EdgeCases) {
  struct Case {
    const char* input;
    int width;
    const char* expected;
  } cases[] = {
      {"", 54, ""},
      {"word", 54, "word"},
      {"\nstarts with a line feed", 54, " starts with a line feed"},
      {"a  b", 54, "a  b"},  // each further blank is a word of one character
      {"line\nfeed", 54, "line feed"},
      // A first word that reaches the width alone puts a line feed in front of it.
      {"Bartholomew-Montgomery-Smythe-Jones was", 20,
       "\nBartholomew-Montgomery-Smythe-Jones \nwas"},
      // A text ending in a blank whose last line has reached width - 1: the empty last word
      // brings a line feed.
      {"abcd efg ", 10, "abcd efg \n"},
      {"abcd ef ", 10, "abcd ef "},
      // A word of more than 31 characters is kept whole.
      {"x 0123456789012345678901234567890123456789 y", 54,
       "x 0123456789012345678901234567890123456789 y"},
  };
  for (const Case& c : cases) EXPECT_EQ(horoscope::WRAP(c.input, c.width), c.expected) << c.input;
}

TEST(Strcentre, PutsTheOddBlankAfterTheText) {
  EXPECT_EQ(horoscope::STRCENTRE(12, "Wood"), "    Wood    ");
  EXPECT_EQ(horoscope::STRCENTRE(12, "Earth"), "   Earth    ");
  EXPECT_EQ(horoscope::STRCENTRE(12, "Opportunity"), "Opportunity ");
  EXPECT_EQ(horoscope::STRCENTRE(12, ""), "            ");
  EXPECT_EQ(horoscope::STRCENTRE(12, "Twelve chars"), "Twelve chars");
}

// Typed names measured in UTF-8 by the columns they take on a terminal: each lays out as an
// ASCII word of the same width does, wrapped and centred alike.
TEST(WrapAndCentre, MeasureUtf8ByItsWidthOnATerminal) {
  const struct {
    const char* name;
    const char* standIn;  // ASCII, as many columns
  } names[] = {{"王小明", "Wxxxxx"},
               {"Ölçek", "Oxxxx"},
               {"Αλέξανδρος", "Axxxxxxxxx"},
               {"王小明王小明王小明", "Wxxxxxxxxxxxxxxxxx"}};
  const std::string sentence =
      "%s was born in the year of the Dog on the day of the Dragon in the month of the Snake, "
      "and %s's wheel turns.";
  auto with = [](std::string text, const std::string& name) {
    for (size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, name);
    return text;
  };
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  for (const auto& n : names) {
    for (int width : {20, 40, 52, 54}) {
      EXPECT_EQ(horoscope::WRAP(with(sentence, n.name), width, horoscope::Encoding::kUtf8),
                replace(horoscope::WRAP(with(sentence, n.standIn), width), n.standIn, n.name))
          << n.name << " in " << width;
    }
    EXPECT_EQ(horoscope::STRCENTRE(24, n.name, horoscope::Encoding::kUtf8),
              replace(horoscope::STRCENTRE(24, n.standIn), n.standIn, n.name))
        << n.name;
  }
  EXPECT_EQ(horoscope::STRCENTRE(12, "王小明", horoscope::Encoding::kUtf8), "   王小明   ");
  EXPECT_EQ(horoscope::STRCENTRE(12, "Ölçek", horoscope::Encoding::kUtf8), "   Ölçek    ");
  // In code page 437 a byte is a column, as always: the UTF-8 bytes of a name count each.
  EXPECT_EQ(horoscope::STRCENTRE(12, "王小明"), " 王小明  ");
  EXPECT_EQ(horoscope::WRAP("王小明 王小明", 15, horoscope::Encoding::kUtf8), "王小明 王小明");
  EXPECT_EQ(horoscope::WRAP("王小明 王小明", 15), "王小明 \n王小明");
}

TEST(Setm, SendsEscLAndTheLowByte) {
  MemoryStream out;
  horoscope::SETM(out, 0);
  horoscope::SETM(out, 300);
  horoscope::SETM(out, 12);
  EXPECT_EQ(out.Text(), std::string("\x1bl\0\x1bl,\x1bl\x0c", 9));
}

class PrfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing_files::MakeScratchDir("hprfile");
    fs::create_directories(root / "data" / "Signs");
    old = fs::current_path();
    fs::current_path(root);
    setenv("HOROSCOPE_DATA", (root / "data").c_str(), 1);
  }
  void TearDown() override {
    fs::current_path(old);
    unsetenv("HOROSCOPE_DATA");
    fs::remove_all(root);
  }
  void Make(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path root, old;
  MemoryStream out, screen;
};

TEST_F(PrfileTest, CopiesDosTextDroppingCarriageReturnsUpToCtrlZ) {
  Make("Rat.SGN", "First line\r\nSecond\tline\r\n\r\nlast without end");
  Make("Ox.SGN", std::string("kept\r\n\x1a"
                             "after the end\r\n",
                             22));
  horoscope::PRFILE(out, "Rat.SGN", screen);
  horoscope::PRFILE(out, "Ox.SGN", screen);
  EXPECT_EQ(out.Text(), "First line\nSecond\tline\n\nlast without endkept\n");
  EXPECT_EQ(screen.Text(), "");
}

// A page file filed in UTF-8 is read as UTF-8: a stream in code page 437 gets it converted, one
// in UTF-8 as it is.
TEST_F(PrfileTest, ReadsAFileOfUtf8AsUtf8) {
  Make("page1.tmp", "for 王小明 and Ölçek.\r\n");
  MemoryStream utf8(horoscope::Encoding::kUtf8);
  horoscope::PRFILE(utf8, "page1.tmp", screen, horoscope::Encoding::kUtf8);
  horoscope::PRFILE(out, "page1.tmp", screen, horoscope::Encoding::kUtf8);
  EXPECT_EQ(utf8.Text(), "for 王小明 and Ölçek.\n");
  EXPECT_EQ(out.Text(), "for ??? and \x99l\207ek.\n");
  EXPECT_EQ(screen.Text(), "");
}

TEST_F(PrfileTest, FindsFilesWithoutRegardToCaseHereFirstThenInTheDataDirectory) {
  Make("mdog.cht", "here\n");
  Make(root / "data" / "MDOG.CHT", "data\n");
  Make(root / "data" / "Signs" / "key.cht", "key\n");
  horoscope::PRFILE(out, "mDog.CHT", screen);
  horoscope::PRFILE(out, "SIGNS\\KEY.CHT", screen);
  EXPECT_EQ(out.Text(), "here\nkey\n");
}

TEST_F(PrfileTest, MissingFileIsReportedOnTheScreenOnly) {
  horoscope::PRFILE(out, "Pig.SGN", screen);
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(screen.Text(), "Unable to find file \"Pig.SGN\" - Cannot display info\n");
}

}  // namespace
