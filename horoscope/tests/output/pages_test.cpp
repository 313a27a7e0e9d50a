#include "output/pages.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/solar_terms.h"
#include "common/testing/recording_file_ops.h"
#include "testing/charts.h"
#include "testing/fixture_data.h"
#include "testing/string_input.h"
#include "output/destination.h"

namespace fs = std::filesystem;
using horoscope::MemoryStream;

namespace {

// The destination, or nothing when it cannot be opened.
std::unique_ptr<horoscope::OutputStream> OpenOrNull(std::string_view name,
                                                    horoscope::OutputStream& screen) {
  auto opened = horoscope::OpenDestination(name, screen);
  if (!opened.ok()) return nullptr;
  return std::move(opened).value();
}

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

// The page set under each failure: a folder in the way of a page, a full disk, a write, a
// sync, a link or a rename that fails at each page. Whatever fails, the earlier pages (Bob's)
// stay, all four, nothing else is left beside them, and the failure names the page and the
// system's reason; the screen shows only what the filing shows.
TEST_F(PagesTest, ThePageSetUnderEachFailureKeepsTheEarlierPages) {
  const std::vector<std::string> pages = {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"};
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::March1962("Bob", 'm'), screen));
  std::vector<std::string> earlier;
  for (const std::string& page : pages) earlier.push_back(Slurp(page));
  struct Case {
    std::string what;
    int page;        // 1 to 4
    std::string op;  // the call that fails at that page, or "folder", or "full disk"
    std::string reason;
  };
  std::vector<Case> cases;
  for (int page = 1; page <= 4; ++page) {
    cases.push_back({"a folder", page, "folder", "Is a directory"});
    for (const char* op : {"CreateNew", "Write", "Sync", "Link", "Rename"}) {
      cases.push_back({op, page, op, op == std::string("Write") ? "No space left on device"
                                                                  : "Input/output error"});
    }
  }
  // Page 1 of Ann fits, page 2 does not.
  cases.push_back({"the file size limit", 2, "full disk", "File too large"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what + " at page " + std::to_string(c.page));
    const std::string page = pages[c.page - 1];
    if (c.op == "folder") {
      fs::remove(page);
      fs::create_directory(page);
    }
    testing_files::RecordingFileOps ops;
    int seen = 0;
    ops.before = [&](std::size_t, const testing_files::Call& call) {
      if (call.op != c.op || ++seen != c.page) return 0;
      return c.op == "Write" ? ENOSPC : EIO;
    };
    screen.Reset();
    common::Status filed = common::Ok();
    if (c.op == "full disk") {
      FileSizeLimit full(Golden("ann-page1.txt").size() + 100);
      filed = horoscope::FILE4PAGE(testing_charts::Ann(), screen, ops);
    } else {
      filed = horoscope::FILE4PAGE(testing_charts::Ann(), screen, ops);
    }
    ASSERT_FALSE(filed.ok());
    EXPECT_EQ(filed.error().subject, page);
    EXPECT_EQ(filed.error().Reason(), c.reason);
    EXPECT_EQ(screen.Text(), "\nData is being written to temporary files. ");
    EXPECT_EQ(Listing(), pages);  // no temporary file is left
    if (c.op == "folder") {
      fs::remove(page);
      std::ofstream(page, std::ios::binary) << earlier[c.page - 1];
    }
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(Slurp(pages[i]), earlier[i]) << pages[i];
  }
}

// A signal that ends the program comes at some moment while Ann's pages replace Bob's, in a
// child that files again and again: whenever it comes, the folder holds one querent's four
// pages and no temporary file. The moments vary with the wait before the signal; the count of
// rounds is fixed.
TEST_F(PagesTest, ASignalDuringFilingLeavesOneWholeSet) {
  const std::vector<std::string> pages = {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"};
  std::vector<std::string> bob, ann;
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
  for (const std::string& page : pages) ann.push_back(Slurp(page));
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::March1962("Bob", 'm'), screen));
  for (const std::string& page : pages) bob.push_back(Slurp(page));
  int round = 0;
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    for (int wait = 0; wait < 40; ++wait, ++round) {
      std::fflush(nullptr);
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      if (child == 0) {
        std::signal(sig, SIG_DFL);
        ::close(ready[0]);
        MemoryStream quiet;
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
        for (int i = 0;; ++i) {
          (void)horoscope::FILE4PAGE(
              i % 2 ? testing_charts::March1962("Bob", 'm') : testing_charts::Ann(), quiet);
        }
      }
      ::close(ready[1]);
      char byte;
      ASSERT_EQ(::read(ready[0], &byte, 1), 1);
      ::close(ready[0]);
      ::usleep(static_cast<useconds_t>(wait * 50));
      ::kill(child, sig);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
      ASSERT_EQ(Listing(), pages) << "round " << round;
      std::vector<std::string> now;
      for (const std::string& page : pages) now.push_back(Slurp(page));
      EXPECT_TRUE(now == ann || now == bob) << "round " << round;
    }
  }
}

// A page file under any name is refused as a destination before anything is opened, so the
// page stays as it was; another name opens. One that becomes a page after it was opened is
// still told.
TEST_F(PagesTest, DestinationThatIsAPageFileUnderAnyName) {
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
  fs::create_hard_link("page3.tmp", "linked.txt");
  fs::create_symlink("page4.tmp", "symlink.txt");
  std::ofstream("other.txt") << "x";
  std::vector<std::string> pages;
  for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"}) {
    pages.push_back(Slurp(page));
  }
  for (const auto& [name, isPage] :
       {std::pair{"page1.tmp", true}, std::pair{"./page2.tmp", true},
        std::pair{"PAGE2.TMP", true}, std::pair{"linked.txt", true},
        std::pair{"symlink.txt", true}, std::pair{"other.txt", false},
        std::pair{"page5.txt", false}, std::pair{"NUL", false}, std::pair{"CON", false}}) {
    const auto opened = horoscope::OpenDestination(name, screen);
    EXPECT_EQ(opened.ok(), !isPage) << name;
    if (isPage) {
      EXPECT_EQ(opened.error().Reason(), "one of the page files") << name;
    } else {
      EXPECT_FALSE(horoscope::WritesAPageFile(*opened.value())) << name;
    }
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(Slurp("page" + std::to_string(i + 1) + ".tmp"), pages[i]) << i;
  }
  auto later = OpenOrNull("later.txt", screen);
  ASSERT_TRUE(later);
  fs::rename("later.txt", "page2.tmp");
  EXPECT_TRUE(horoscope::WritesAPageFile(*later));
  MemoryStream memory;
  EXPECT_FALSE(horoscope::WritesAPageFile(memory));
}

TEST_F(PagesTest, OneUpToAFile) {
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
  {
    auto out = OpenOrNull("OUT.TXT", screen);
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
    auto out = OpenOrNull("out.txt", screen);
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
    auto out = OpenOrNull("print.txt", screen);
    horoscope::PRINT2PAGE(*out, testing_charts::Ann(), screen);
  }
  EXPECT_EQ(Slurp("print.txt"), Golden("ann-2page.txt"));
  EXPECT_EQ(screen.Text(), "");
}

// Ann's chart by the solar terms, as the querent dialogue and COMPUTE_SOLAR leave it.
horoscope::ChartRecord AnnBySolarTerms() {
  horoscope::ChartRecord chart = testing_charts::Ann();
  horoscope::COMPUTE_SOLAR(chart, horoscope::AlmanacUtcOffset(1970), horoscope::LateRat::kSameDay,
                           horoscope::SOLAR_TERMS);
  return chart;
}

// A chart by the solar terms files its section as a fifth page of the set: the names alone in
// code page 437, the Chinese characters beside them in UTF-8. A chart by the moon filed next
// takes the fifth page away with the set.
TEST_F(PagesTest, FifthPageOfAChartBySolarTermsInEitherEncoding) {
  ASSERT_TRUE(horoscope::FILE4PAGE(AnnBySolarTerms(), screen));
  EXPECT_EQ(Slurp("page5.tmp"), Golden("ann-page5.txt"));
  ASSERT_TRUE(horoscope::FILE4PAGE(AnnBySolarTerms(), screen, horoscope::Encoding::kUtf8));
  const std::string utf8 = Slurp("page5.tmp");
  EXPECT_NE(utf8.find("\nHour    Ren Chen  壬辰   Hurting Officer    Long River Water (Water)\n"),
            std::string::npos)
      << utf8;
  ASSERT_TRUE(horoscope::FILE4PAGE(testing_charts::Ann(), screen));
  EXPECT_FALSE(fs::exists("page5.tmp"));
  for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"})
    EXPECT_EQ(Slurp(page), Golden("ann-" + std::string(page, 5) + ".txt")) << page;
}

}  // namespace
