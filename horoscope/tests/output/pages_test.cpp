#include "output/pages.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "testing/charts.h"
#include "testing/fixture_data.h"
#include "testing/string_input.h"
#include "output/destination.h"

namespace fs = std::filesystem;
using horoscope::MemoryStream;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Golden(const std::string& name) { return Slurp(TEST_SOURCE_DIR "/golden/" + name); }

// The disk fills up (here: the file size limit) while the pages are written.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

std::vector<std::string> Listing() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    if (entry.path().filename() != horoscope::kPageLock) names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class PagesTest : public FixtureDataTest {
 protected:
  PagesTest() : FixtureDataTest("hpages") {}
  MemoryStream screen;
};

TEST_F(PagesTest, FourPageFilesOfAnn) {
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
  EXPECT_EQ(screen.Text(), "\nData is being written to temporary files. ");
  for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"})
    EXPECT_EQ(Slurp(page), Golden("ann-" + std::string(page, 5) + ".txt")) << page;
}

TEST_F(PagesTest, SectionMessagesGoToTheScreenNotThePages) {
  horoscope::ChartRecord chart = testing_charts::Ann();
  chart.QUERENT_SEX = 'm';  // no fixture chart for a man born in a Dog year
  chart.ANIMAL_CASE = 'x';
  ASSERT_TRUE(horoscope::FILE4PAGE(chart, screen));
  EXPECT_EQ(screen.Text(),
            "\nData is being written to temporary files. "
            "\nWe have a foul-up in the works.\n"
            "Unable to find file \"mDog.CHT\" - Cannot display info\n");
  EXPECT_EQ(Slurp("page4.tmp"),
            "\n\n\n\n\n\n\n\n\n\nKey to the chart:\n  ++ very good   + good   - poor\n\n");
}

// A folder in the way of one page: no page is filed, and the message names it and the reason.
TEST_F(PagesTest, PageFileThatCannotBeCreated) {
  fs::create_directory("page2.tmp");
  EXPECT_FALSE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
  EXPECT_EQ(screen.Text(),
            "\nData is being written to temporary files. "
            "Unable to write \"page2.tmp\": Is a directory - Aborting\n");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"page2.tmp"}));
}

TEST_F(PagesTest, AFailedWriteLeavesTheEarlierPagesAsTheyWere) {
  const std::vector<std::string> pages = {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"};
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::March1962("Bob", 'm'), screen));
  std::vector<std::string> earlier;
  for (const std::string& page : pages) earlier.push_back(Slurp(page));
  screen.Reset();
  {
    // Page 1 of Ann fits, page 2 does not.
    FileSizeLimit full(Golden("ann-page1.txt").size() + 100);
    EXPECT_FALSE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
  }
  EXPECT_EQ(screen.Text(),
            "\nData is being written to temporary files. "
            "Unable to write \"page2.tmp\": File too large - Aborting\n");
  EXPECT_EQ(Listing(), pages);  // no temporary file is left
  for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(Slurp(pages[i]), earlier[i]) << pages[i];
}

TEST_F(PagesTest, DestinationThatIsAPageFileUnderAnyName) {
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
  fs::create_hard_link("page3.tmp", "linked.txt");
  fs::create_symlink("page4.tmp", "symlink.txt");
  std::ofstream("other.txt") << "x";
  for (const auto& [name, isPage] : {std::pair{"page1.tmp", true}, std::pair{"linked.txt", true},
                                     std::pair{"symlink.txt", true}, std::pair{"other.txt", false},
                                     std::pair{"NUL", false}, std::pair{"CON", false}}) {
    auto out = horoscope::OpenDestination(name, screen);
    ASSERT_TRUE(out) << name;
    EXPECT_EQ(horoscope::WritesAPageFile(*out), isPage) << name;
  }
  MemoryStream memory;
  EXPECT_FALSE(horoscope::WritesAPageFile(memory));
}

TEST_F(PagesTest, OneUpToAFile) {
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
  {
    auto out = horoscope::OpenDestination("OUT.TXT", screen);
    horoscope::OUT1UP(*out, screen);
  }
  EXPECT_EQ(Slurp("OUT.TXT"), Golden("ann-1up.txt"));
}

TEST_F(PagesTest, OneUpWithoutPageFiles) {
  MemoryStream printer;
  horoscope::OUT1UP(printer, screen);
  EXPECT_EQ(printer.Text(), "\f\f\f\f");
  EXPECT_EQ(screen.Text(),
            "Unable to find file \"page1.tmp\" - Cannot display info\n"
            "Unable to find file \"page2.tmp\" - Cannot display info\n"
            "Unable to find file \"page3.tmp\" - Cannot display info\n"
            "Unable to find file \"page4.tmp\" - Cannot display info\n");
}

TEST_F(PagesTest, TwoUpToAFile) {
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
  screen.Reset();
  auto input = horoscope::MakeStringInput("xy");
  {
    auto out = horoscope::OpenDestination("out.txt", screen);
    EXPECT_TRUE(horoscope::OUT2UP(*out, screen, *input));
  }
  EXPECT_EQ(screen.Text(),
            "\nInsert pre-printed form ready to print page 1 and 4 "
            "\nPress any key to continue ... \n"
            "\nInsert pre-printed form ready to print page 2 and 3"
            "\nPress any key to continue ... \n");
  EXPECT_EQ(Slurp("out.txt"), Golden("ann-2up.txt"));
}

TEST_F(PagesTest, TwoUpStopsAtAMissingPageFile) {
  for (const char* missing : {"page4.tmp", "page1.tmp", "page2.tmp", "page3.tmp"}) {
    ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
    fs::remove(missing);
    screen.Reset();
    MemoryStream printer;
    auto input = horoscope::MakeStringInput("ab");
    EXPECT_FALSE(horoscope::OUT2UP(printer, screen, *input));
    const std::string first =
        "\nInsert pre-printed form ready to print page 1 and 4 "
        "\nPress any key to continue ... \n";
    const std::string second =
        "\nInsert pre-printed form ready to print page 2 and 3"
        "\nPress any key to continue ... \n";
    const bool firstSide =
        missing == std::string("page4.tmp") || missing == std::string("page1.tmp");
    EXPECT_EQ(screen.Text(), first + (firstSide ? "" : second) + "Unable to open file \"" +
                                 missing + "\" - Aborting\n");
    // Nothing of the failing side is printed.
    EXPECT_EQ(printer.Text().empty(), firstSide) << missing;
    EXPECT_EQ(printer.Text().find("Elements associated"), std::string::npos);
  }
}

TEST_F(PagesTest, TwoPagePrintout) {
  {
    auto out = horoscope::OpenDestination("print.txt", screen);
    horoscope::PRINT2PAGE(*out, testing_charts::Ann(), screen);
  }
  EXPECT_EQ(Slurp("print.txt"), Golden("ann-2page.txt"));
  EXPECT_EQ(screen.Text(), "");
}

}  // namespace
