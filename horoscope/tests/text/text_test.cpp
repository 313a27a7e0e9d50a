#include "text/text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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
    root = fs::temp_directory_path() / ("hprfile-" + std::to_string(::getpid()));
    fs::remove_all(root);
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
