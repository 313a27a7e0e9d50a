#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "run_program.h"

namespace fs = std::filesystem;

namespace {

using flow_test::RunHoroscope;
using flow_test::Slurp;

const std::string kData = "HOROSCOPE_DATA=" HOROSCOPE_TESTING_DATA;
const std::string kGolden = TEST_SOURCE_DIR "/../output/golden/";
const std::string kAnn = "Ann\nf\n20/7/70\n0815\n";
const std::string kAsk = "\nEnter file or device to print to:  ";
const std::string kChose = "\nChose an option: ";
const std::string kDayLine = "\nDate of birth in days past 1 Jan 1900 is 25769\n";

// What the menu flow shows after the querent's details and the day-number line.
std::string AfterChart(const std::string& out) {
  const size_t at = out.find(kDayLine);
  return at == std::string::npos ? "(no day-number line) " + out : out.substr(at + kDayLine.size());
}

class MenuFlow : public ::testing::Test {
 protected:
  MenuFlow() : dir("menu") {}
  flow_test::Run Menu(const std::string& answers, std::vector<std::string> args = {}) {
    args.insert(args.begin(), "--menu");
    return RunHoroscope(args, kAnn + answers, dir.path(), {kData});
  }
  fs::path At(const std::string& name) { return dir.path() / name; }
  flow_test::TempDir dir;
};

TEST_F(MenuFlow, StartsWithThreeLineFeedsAndAsksForTheDestination) {
  const flow_test::Run run = Menu("out.txt\nq\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(flow_test::Screens(run.out).size(), 2u);  // only the clear before the banner
  EXPECT_NE(run.out.find("****************\n\n\n\n\nWhat is the Querent's first name? "),
            std::string::npos);
  EXPECT_EQ(AfterChart(run.out), kAsk + kChose);
  EXPECT_TRUE(fs::is_regular_file(At("out.txt")));
  EXPECT_EQ(Slurp(At("out.txt")), "");
}

TEST_F(MenuFlow, QuitInAnyForm) {
  for (const char* quit : {"Q", "q", "quit", "Quit", "QUIT"}) {
    const flow_test::Run run = Menu(std::string("NUL\n") + quit + "\nd\n");
    EXPECT_EQ(run.status, 0) << quit;
    EXPECT_EQ(AfterChart(run.out), kAsk + kChose) << quit;
  }
}

TEST_F(MenuFlow, EndOfInputAtThePromptEndsAsQuitDoes) {
  // The shell's prompt that follows is on a line of its own.
  const flow_test::Run run = Menu("NUL\n?");
  EXPECT_EQ(run.status, 0);
  const std::string after = AfterChart(run.out);
  const std::string end = "\nQ - Quit\n" + kChose + "\n";
  ASSERT_GE(after.size(), end.size());
  EXPECT_EQ(after.substr(after.size() - end.size()), end);
  EXPECT_EQ(after.substr(0, kAsk.size() + kChose.size() + 33),
            kAsk + kChose + "\nYou have the following options:\n");
}

TEST_F(MenuFlow, EndOfInputAtTheDestinationPrompt) {
  for (const char* input : {"", "\n  \n"}) {
    const flow_test::Run run = Menu(input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(AfterChart(run.out),
              kAsk + "\n\nInput ended before a destination was given - stopping.\n");
  }
}

TEST_F(MenuFlow, UnsupportedLettersAndSeveralWordsOnOneLine) {
  const flow_test::Run run = Menu("NUL\nhelp e Zebra 7\n?  q\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(AfterChart(run.out), kAsk + kChose + "\n Option h is unsupported or unrecognised\n" +
                                     kChose + "\n Option e is unsupported or unrecognised\n" +
                                     kChose + "\n Option z is unsupported or unrecognised\n" +
                                     kChose + "\n Option 7 is unsupported or unrecognised\n" +
                                     kChose +
                                     "\nYou have the following options:\n"
                                     "\n? - Help"
                                     "\nA - Show Animal signs"
                                     "\nC - Compatibility Chart"
                                     "\nD - Show date and time of birth"
                                     "\nE - Elements of Personality"
                                     "\nF - File full Horoscope"
                                     "\nI - Interpret Wheel of Fortune"
                                     "\nM - Set left Margin position"
                                     "\nN - New Querent"
                                     "\nS - Show text for sign"
                                     "\nW - Wheel of Fortune"
                                     "\n1 - Print filed Horoscope one page at a time."
                                     "\n2 - Print filed Horoscope two pages at a time"
                                     "\nQ - Quit\n" +
                                     kChose);
}

TEST_F(MenuFlow, SectionsOnTheScreenWithoutClearsOrPauses) {
  const flow_test::Run run = Menu("NUL\nS c A q\n");
  EXPECT_EQ(run.status, 0);
  const std::string sign = "\n\n\n\nTHE DOG\n\tA fixture sign text,\n  kept as it is laid out.\n";
  EXPECT_EQ(AfterChart(run.out),
            kAsk + kChose + sign + kChose +
                "Compatibility of a woman born in a Dog year\n\tRat  +\n\tOx   -\n" + kChose +
                sign +
                "\nAnn was born on the day of the Dragon, and so will \n"
                "be  more imaginative but also wilder. \n"
                "\nBeing born in the month of the Snake is likely to \n"
                "make Ann more academic or possibly, more devious. \n" +
                kChose);
  EXPECT_EQ(flow_test::Screens(run.out).size(), 2u);
}

// A bare N asks for the name once, as a bare M asks for the margin once.
TEST_F(MenuFlow, NewQuerentAsksTheNameOnce) {
  const flow_test::Run run = Menu("NUL\nn\nBob\nm\n1/1/62\n1200\nd q\n");
  EXPECT_EQ(run.status, 0);
  const std::string name = "\nWhat is the Querent's first name? ";
  const std::string after = AfterChart(run.out);
  EXPECT_EQ(after.substr(0, kAsk.size() + kChose.size() + name.size() + 10),
            kAsk + kChose + name + "\nIs Bob ma");
  EXPECT_NE(after.find("\n\n\nBob was born 1/1/1962 at 1200 Hours\n"), std::string::npos);
}

TEST_F(MenuFlow, NewQuerentNamedOnTheLineOfTheN) {
  const flow_test::Run run = Menu("NUL\nn  Bob Lee\nm\n1/1/62\n1200\nq\n");
  EXPECT_EQ(run.status, 0);
  // The rest of the line of the N is the name, so the name is asked once.
  const std::string start = kAsk + kChose + "\nWhat is the Querent's first name? " +
                            "\nIs Bob Lee male or female? (m/f): ";
  EXPECT_EQ(AfterChart(run.out).substr(0, start.size()), start);
}

TEST_F(MenuFlow, NewQuerentGetsAChartOfTheirOwn) {
  // After N the chart is computed anew: the day-number line, the sections and the filed pages
  // are those of a run in which Bob is the first querent.
  const std::string bob = "Bob\nm\n1/1/62\n1200\n";
  const std::string time = "\nTime of birth (24 hour clock - hhmm): ";
  auto afterLastTime = [&](const std::string& out) { return out.substr(out.rfind(time)); };
  const flow_test::Run fresh =
      RunHoroscope({"--menu"}, bob + "NUL\nd w f q\n", dir.path(), {kData});
  ASSERT_EQ(fresh.status, 0);
  std::vector<std::string> bobPages;
  for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"})
    bobPages.push_back(Slurp(At(page)));
  std::string expected = afterLastTime(fresh.out);
  expected.erase(expected.find(kAsk), kAsk.size());

  const flow_test::Run run = Menu("NUL\nf n\n" + bob + "d w f q\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(afterLastTime(run.out), expected);
  EXPECT_NE(expected.find("\nDate of birth in days past 1 Jan 1900 is 22647\n"), std::string::npos);
  size_t i = 0;
  for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"})
    EXPECT_EQ(Slurp(At(page)), bobPages[i++]) << page;
}

TEST_F(MenuFlow, PrintingBeforeFilingFindsNoPageFiles) {
  const flow_test::Run one = Menu("out.txt\n1 q\n");
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(AfterChart(one.out), kAsk + kChose +
                                     "Unable to find file \"page1.tmp\" - Cannot display info\n"
                                     "Unable to find file \"page2.tmp\" - Cannot display info\n"
                                     "Unable to find file \"page3.tmp\" - Cannot display info\n"
                                     "Unable to find file \"page4.tmp\" - Cannot display info\n" +
                                     kChose);
  EXPECT_EQ(Slurp(At("out.txt")), "\f\f\f\f");

  // Two up stops after the first prompt and key press, with exit status 2.
  const flow_test::Run two = Menu("out.txt\n2 q\nxy");
  EXPECT_EQ(two.status, 2);
  EXPECT_EQ(AfterChart(two.out), kAsk + kChose +
                                     "\nInsert pre-printed form ready to print page 1 and 4 "
                                     "\nPress any key to continue ... \n"
                                     "Unable to open file \"page4.tmp\" - Aborting\n");
  EXPECT_EQ(Slurp(At("out.txt")), "");
}

TEST_F(MenuFlow, FileThenPrintOneUpAndTwoUp) {
  const flow_test::Run run = Menu("OUT.TXT\nf 1 2 q\nkk");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(AfterChart(run.out), kAsk + kChose + "\nData is being written to temporary files. " +
                                     kChose + kChose +
                                     "\nInsert pre-printed form ready to print page 1 and 4 "
                                     "\nPress any key to continue ... \n"
                                     "\nInsert pre-printed form ready to print page 2 and 3"
                                     "\nPress any key to continue ... \n" +
                                     kChose);
  for (int page = 1; page <= 4; ++page) {
    const std::string n = std::to_string(page);
    EXPECT_EQ(Slurp(At("page" + n + ".tmp")), Slurp(kGolden + "ann-page" + n + ".txt")) << n;
  }
  EXPECT_EQ(Slurp(At("OUT.TXT")), Slurp(kGolden + "ann-1up.txt") + Slurp(kGolden + "ann-2up.txt"));
}

TEST_F(MenuFlow, FourDigitYearsForTheFirstQuerentAndTheNext) {
  // 1970 typed in four digits files the very pages of the two-digit run; after N the next
  // querent is asked the four-digit way too, and her pages show her year whole.
  const flow_test::Run run = RunHoroscope({"--menu", "--four-digit-years"},
                                          "Ann\nf\n20/7/1970\n0815\nNUL\nf\n", dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  for (int page = 1; page <= 4; ++page) {
    const std::string n = std::to_string(page);
    EXPECT_EQ(Slurp(At("page" + n + ".tmp")), Slurp(kGolden + "ann-page" + n + ".txt")) << n;
  }
  const flow_test::Run next =
      RunHoroscope({"--menu", "--four-digit-years"},
                   "Ann\nf\n20/7/1970\n0815\nNUL\nn\nBea\nf\n3/2/62\n3/2/2062\n1200\nf d q\n",
                   dir.path(), {kData});
  EXPECT_EQ(next.status, 0);
  EXPECT_NE(next.out.find("\nDate of birth (in the format dd/mm/yyyy): \n Please give the year in "
                          "four digits, as in 20/7/1970 or 20/7/2005.\n"),
            std::string::npos)
      << next.out;
  EXPECT_NE(next.out.find("\n\n\nBea was born 3/2/2062 at 1200 Hours\n"), std::string::npos);
  EXPECT_NE(Slurp(At("page1.tmp")).find("\nBea was born 3/2/2062 at 1200 Hours\n"),
            std::string::npos);
}

TEST_F(MenuFlow, AKeyIsOneCharacterHoweverManyBytes) {
  // Two keys for the two sides, then the next line: q. Keys read byte by byte would take the
  // first character for both sides and leave the rest of the bytes as a command.
  const flow_test::Run run = Menu("NUL\nf 2\n\xc3\xa9\xe7\x8e\x8bq\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(AfterChart(run.out), kAsk + kChose + "\nData is being written to temporary files. " +
                                     kChose +
                                     "\nInsert pre-printed form ready to print page 1 and 4 "
                                     "\nPress any key to continue ... \n"
                                     "\nInsert pre-printed form ready to print page 2 and 3"
                                     "\nPress any key to continue ... \n" +
                                     kChose);
}

TEST_F(MenuFlow, PageFileThatCannotBeCreatedEndsTheProgram) {
  fs::create_directory(At("page3.tmp"));
  const flow_test::Run run = Menu("NUL\nf q\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(AfterChart(run.out), kAsk + kChose + "\nData is being written to temporary files. " +
                                     "Unable to write \"page3.tmp\": Is a directory - Aborting\n");
}

TEST_F(MenuFlow, DestinationThatCannotBeWritten) {
  // The disk fills up (the file size limit): the one-up printout of 3611 bytes does not fit.
  // The program says so and ends with status 2; the page files, which fit, are complete.
  flow_test::Launch full;
  full.fileSizeLimit = 3000;
  const flow_test::Run run =
      RunHoroscope({"--menu"}, kAnn + "out.txt\nf 1 q\n", dir.path(), {kData}, full);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(AfterChart(run.out), kAsk + kChose + "\nData is being written to temporary files. " +
                                     kChose +
                                     "Unable to write \"out.txt\": File too large - Aborting\n");
  EXPECT_EQ(fs::file_size(At("out.txt")), 3000u);
  EXPECT_EQ(Slurp(At("page3.tmp")), Slurp(kGolden + "ann-page3.txt"));
  // A margin to a full device fails at the end of its command.
  const flow_test::Run device = Menu("/dev/full\nm 5\nq\n");
  EXPECT_EQ(device.status, 2);
  EXPECT_EQ(AfterChart(device.out),
            kAsk + kChose + "Enter the margin setting desired: " +
                "Unable to write \"/dev/full\": No space left on device - Aborting\n");
}

TEST_F(MenuFlow, FilingThatCannotBeWrittenKeepsTheEarlierPages) {
  // Bob's pages are filed; Ann's do not fit on the disk (the file size limit): Bob's stay, and
  // no temporary file is left behind.
  const flow_test::Run bob =
      RunHoroscope({"--menu"}, "Bob\nm\n1/1/62\n1200\nNUL\nf q\n", dir.path(), {kData});
  ASSERT_EQ(bob.status, 0);
  std::vector<std::string> bobPages;
  for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"})
    bobPages.push_back(Slurp(At(page)));
  flow_test::Launch full;
  full.fileSizeLimit = 1000;  // page 2 of Ann is 1250 bytes
  const flow_test::Run run =
      RunHoroscope({"--menu"}, kAnn + "NUL\nf q\n", dir.path(), {kData}, full);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(AfterChart(run.out), kAsk + kChose + "\nData is being written to temporary files. " +
                                     "Unable to write \"page2.tmp\": File too large - Aborting\n");
  size_t files = 0;
  for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"})
    EXPECT_EQ(Slurp(At(page)), bobPages[files++]) << page;
  // Nothing beside them but the lock file of the set.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{".page-files.lock", "page1.tmp", "page2.tmp",
                                          "page3.tmp", "page4.tmp"}));
}

// Two programs file in the same folder at once, again and again, each its own querent: after
// every round the folder holds one querent's four pages, whole, and no temporary file; and a
// reader that takes the lock of the set finds it whole at any time.
TEST_F(MenuFlow, TwoProgramsFilingAtOnceLeaveOneWholeSet) {
  const std::string bob = "Bob\nm\n1/1/62\n1200\n";
  std::string files;
  for (int i = 0; i < 12; ++i) files += "f\n";
  const std::vector<std::string> pages = {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"};
  std::vector<std::string> ann, bobs;
  ASSERT_EQ(Menu("NUL\nf q\n").status, 0);
  for (const std::string& page : pages) ann.push_back(Slurp(At(page)));
  ASSERT_EQ(RunHoroscope({"--menu"}, bob + "NUL\nf q\n", dir.path(), {kData}).status, 0);
  for (const std::string& page : pages) bobs.push_back(Slurp(At(page)));
  const std::string program = SUITE_BINARY_DIR "/bin/horoscope";
  const std::string data = kData.substr(kData.find('=') + 1);
  for (const std::string& querent : {kAnn, bob}) {
    std::ofstream(At("in-" + querent.substr(0, 3)), std::ios::binary)
        << querent + "NUL\n" + files + "q\n";
  }
  for (int round = 0; round < 6; ++round) {
    pid_t children[2];
    for (int who = 0; who < 2; ++who) {
      const std::string in = At(who == 0 ? "in-Ann" : "in-Bob").string();
      children[who] = ::fork();
      if (children[who] == 0) {
        const int input = ::open(in.c_str(), O_RDONLY);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (input < 0 || quiet < 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(99);
        ::dup2(input, 0);
        ::dup2(quiet, 1);
        ::setenv("HOROSCOPE_DATA", data.c_str(), 1);
        ::execl(program.c_str(), program.c_str(), "--menu", static_cast<char*>(nullptr));
        ::_exit(98);
      }
    }
    // Meanwhile the folder is looked at as a reader that takes the set's lock sees it.
    int running = 2;
    while (running > 0) {
      for (pid_t& child : children) {
        int status = 0;
        if (child > 0 && ::waitpid(child, &status, WNOHANG) == child) {
          EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
          child = -1;
          --running;
        }
      }
      const int lock = ::open(At(".page-files.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      ASSERT_GE(lock, 0);
      ASSERT_EQ(::flock(lock, LOCK_EX), 0);
      std::vector<std::string> seen;
      for (const std::string& page : pages) seen.push_back(Slurp(At(page)));
      ::close(lock);
      ASSERT_TRUE(seen == ann || seen == bobs) << "round " << round;
    }
    std::vector<std::string> now;
    for (const std::string& page : pages) now.push_back(Slurp(At(page)));
    EXPECT_TRUE(now == ann || now == bobs) << "round " << round;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{".page-files.lock", "in-Ann", "in-Bob", "page1.tmp",
                                            "page2.tmp", "page3.tmp", "page4.tmp"}))
        << "round " << round;
  }
}

TEST_F(MenuFlow, PageFileAsTheDestinationIsRefused) {
  // Printing page files into one of them would read the file while it grows, and filing would
  // put a new file in its place: a page file under any name (a link included) is refused as
  // the destination, typed at the prompt or given with --print, before it is opened, so every
  // page stays as it was. (A file size limit keeps a wrong run from filling the disk.)
  ASSERT_EQ(Menu("NUL\nf q\n").status, 0);
  std::vector<std::string> filed;
  for (const char* page : {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"})
    filed.push_back(Slurp(At(page)));
  fs::create_symlink("page2.tmp", At("out.txt"));
  fs::create_hard_link(At("page4.tmp"), At("hard.txt"));
  flow_test::Launch limited;
  limited.fileSizeLimit = 1 << 20;
  const std::string refused = "\": one of the page files - Aborting\n";
  for (const std::string name : {"page1.tmp", "./page3.tmp", "PAGE2.TMP", "out.txt", "hard.txt"}) {
    const struct {
      std::vector<std::string> args;
      std::string answers;
      std::string after;  // what the screen shows after the chart
    } runs[] = {
        {{"--menu"}, kAnn + name + "\nf 1 2 q\nkk", kAsk},
        {{"--menu", "--print", name}, kAnn + "f 1 2 q\nkk", ""},
    };
    for (const auto& r : runs) {
      const flow_test::Run run = RunHoroscope(r.args, r.answers, dir.path(), {kData}, limited);
      EXPECT_EQ(run.status, 2) << name << " " << r.args.size();
      EXPECT_EQ(AfterChart(run.out),
                r.after + "Unable to operate file/device \"" + name + refused)
          << name << " " << r.args.size();
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Slurp(At("page" + std::to_string(i + 1) + ".tmp")), filed[i]) << name << i;
      }
    }
    // The quick flow's printout refuses it too.
    const flow_test::Run quick =
        RunHoroscope({"--print", name}, kAnn + "kkkkkk", dir.path(), {kData}, limited);
    EXPECT_EQ(quick.status, 2) << name;
    EXPECT_NE(quick.out.find("Unable to operate file/device \"" + name + refused),
              std::string::npos)
        << name;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Slurp(At("page" + std::to_string(i + 1) + ".tmp")), filed[i]) << name << i;
    }
  }
}

TEST_F(MenuFlow, MarginBytesIntoTheFile) {
  const flow_test::Run run = Menu("out.txt\nm\nten\n10\nM 300\nm\n0\nq\n");
  EXPECT_EQ(run.status, 0);
  const std::string margin = "Enter the margin setting desired: ";
  EXPECT_EQ(AfterChart(run.out),
            kAsk + kChose + margin + margin + kChose + margin + kChose + margin + kChose);
  // The margin command is three bytes whatever its number: byte 10 is not a line end to
  // translate.
  EXPECT_EQ(Slurp(At("out.txt")), std::string("\x1bl\n\x1bl,\x1bl\0", 9));
}

TEST_F(MenuFlow, MarginIsTheWholeRestOfItsCommandLine) {
  // M takes what is left of its line as the answer when there is something: a number and
  // nothing else. Otherwise it is refused, the line with it, and the margin asked again.
  const flow_test::Run run = Menu("out.txt\nm 12abc\n12\nm 5 q\n\n7\nq\n");
  EXPECT_EQ(run.status, 0);
  const std::string margin = "Enter the margin setting desired: ";
  EXPECT_EQ(AfterChart(run.out),
            kAsk + kChose + margin + margin + kChose + margin + margin + margin + kChose);
  EXPECT_EQ(Slurp(At("out.txt")), "\x1bl\f\x1bl\a");
}

TEST_F(MenuFlow, TextAfterTheTimeIsNoDestination) {
  // The time answer is its whole line: 1215h is refused and asked again, and no "h" is left
  // over to be taken for the destination.
  const flow_test::Run run = RunHoroscope(
      {"--menu"}, "Ann\nf\n20/7/70\n1215h\n8:15\n0815\nout.txt\nq\n", dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  const std::string time = "\nTime of birth (24 hour clock - hhmm): ";
  const std::string wrong = "\nYou have entered the time wrongly, please try again.";
  EXPECT_NE(run.out.find(time + wrong + time + wrong + time + kDayLine + kAsk + kChose),
            std::string::npos)
      << run.out;
  EXPECT_EQ(flow_test::Screens(run.out).size(), 2u);
  EXPECT_TRUE(fs::exists(At("out.txt")));
  EXPECT_FALSE(fs::exists(At("h")));
  EXPECT_FALSE(fs::exists(At(":15")));
}

TEST_F(MenuFlow, MarginOnTheScreenSendsNothing) {
  // Esc l 27 to CON would leave an open Esc on the terminal, which would eat what follows.
  const flow_test::Run run = Menu("CON\nm 27\nq\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(AfterChart(run.out), kAsk + kChose + "Enter the margin setting desired: " + kChose);
}

TEST_F(MenuFlow, DestinationNamedOnTheCommandLine) {
  const flow_test::Run run = Menu("m 7\nq\n", {"--print", "given.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(AfterChart(run.out), kChose + "Enter the margin setting desired: " + kChose);
  EXPECT_EQ(Slurp(At("given.txt")), "\x1bl\a");
}

TEST_F(MenuFlow, DestinationThatCannotBeOpened) {
  const std::string longest(39, 'n');
  for (const std::string& name : {std::string("no/such/dir"), std::string("nul/x")}) {
    const flow_test::Run run = Menu(name + "\n");
    EXPECT_EQ(run.status, 2) << name;
    // The reason is the system's.
    EXPECT_EQ(AfterChart(run.out), kAsk + "Unable to operate file/device \"" + name +
                                       "\": No such file or directory - Aborting\n");
  }
  // A name too long for its room is refused, and says why, rather than cut to another name.
  const flow_test::Run run = Menu(longest + "x\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(AfterChart(run.out), kAsk + "Unable to operate file/device \"" + longest +
                                     "x\": name longer than 39 characters - Aborting\n");
  EXPECT_FALSE(fs::exists(At(longest)));
  EXPECT_EQ(Menu(longest + "\nq\n").status, 0);
  EXPECT_TRUE(fs::exists(At(longest)));
}

// The destination is the whole line: blanks around it dropped, blanks inside part of the
// name; nothing of the line runs as a command.
TEST_F(MenuFlow, DestinationIsTheWholeLine) {
  const struct {
    std::string line;
    std::string file;
  } cases[] = {{"my file.txt", "my file.txt"},
               {"  spaced.txt \t", "spaced.txt"},
               {"NUL extra words", "NUL extra words"},
               {"\n  \nlater.txt", "later.txt"}};
  for (const auto& c : cases) {
    const flow_test::Run run = Menu(c.line + "\nm 7\nq\n");
    EXPECT_EQ(run.status, 0) << c.line;
    EXPECT_EQ(AfterChart(run.out), kAsk + kChose + "Enter the margin setting desired: " + kChose)
        << c.line;
    EXPECT_EQ(Slurp(At(c.file)), "\x1bl\a") << c.line;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename());
    EXPECT_EQ(names, std::set<std::string>{c.file}) << c.line;
    fs::remove(At(c.file));
  }
}

TEST_F(MenuFlow, TypedDestinationNameKeepsItsLetters) {
  // The file gets the name as typed; the 39 characters of its room are characters, not bytes.
  std::string longest;
  for (int i = 0; i < 39; ++i) longest += "é";
  for (const std::string& name :
       {std::string("résumé.txt"), std::string("王.txt"), longest, std::string("\xE9t\xE9")}) {
    const flow_test::Run run = Menu(name + "\n1 q\n");
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_EQ(Slurp(At(name)), "\f\f\f\f") << name;
  }
  // Refused, with the name shown as the screen can show it.
  const flow_test::Run run = Menu(longest + "王\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(AfterChart(run.out), kAsk + "Unable to operate file/device \"" + longest +
                                     "?\": name longer than 39 characters - Aborting\n");
  size_t files = 0;
  for (auto it = fs::directory_iterator(dir.path()); it != fs::directory_iterator(); ++it) ++files;
  EXPECT_EQ(files, 4u);
}

TEST_F(MenuFlow, ClosedStandardDescriptorsAreNotTakenByTheDestination) {
  // At start a closed descriptor is opened on /dev/null, so the destination opened later is
  // not the error output as well.
  flow_test::Launch launch;
  launch.closed = {2};
  const flow_test::Run run =
      RunHoroscope({"--menu"}, kAnn + "out.txt\nd 1 q\n", dir.path(), {kData}, launch);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Slurp(At("out.txt")), "\f\f\f\f");
}

// A closed standard output is a screen that cannot be written: the program ends at its first
// prompt with status 2, before any destination is opened, and says so where it can.
TEST_F(MenuFlow, ClosedStandardOutputEndsTheProgramBeforeTheDestination) {
  for (const std::vector<int>& closed : {std::vector<int>{1}, std::vector<int>{1, 2}}) {
    flow_test::Launch launch;
    launch.closed = closed;
    const flow_test::Run run =
        RunHoroscope({"--menu"}, kAnn + "out.txt\nd 1 q\n", dir.path(), {kData}, launch);
    EXPECT_EQ(run.status, 2) << closed.size();
    EXPECT_FALSE(fs::exists(At("out.txt"))) << closed.size();
    EXPECT_EQ(run.err, closed.size() == 1
                           ? "horoscope: Unable to write to standard output: Bad file descriptor\n"
                           : "")
        << closed.size();
  }
}

// A screen on a full device or closed ends the menu at once: no page is filed and no print
// job is sent, whatever the input asks for.
TEST_F(MenuFlow, ScreenThatCannotBeWrittenFilesAndPrintsNothing) {
  const fs::path script = At("fake-lp");
  std::ofstream(script) << "#!/bin/sh\ncat >> \"$1\"\n";
  fs::permissions(script, fs::perms::owner_all);
  flow_test::Launch full;
  full.stdoutPath = "/dev/full";
  flow_test::Launch closed;
  closed.closed = {1};
  for (const flow_test::Launch& launch : {full, closed}) {
    for (const std::string& answers : {kAnn + "PRN\nf 1 2 q\nkk", kAnn + "PRN\nf\n1\n2\nkkq\n"}) {
      const flow_test::Run run = RunHoroscope(
          {"--menu"}, answers, dir.path(),
          {kData, "HOROSCOPE_PRINTER=" + script.string() + " " + At("jobs").string()}, launch);
      EXPECT_EQ(run.status, 2);
      EXPECT_FALSE(fs::exists(At("page1.tmp")));
      EXPECT_FALSE(fs::exists(At("jobs")));
    }
  }
}

// Control characters typed in a name: a print job gets them as the screen shows them, as
// pictures; a file and the page files keep their exact bytes, as a DOS file would.
TEST_F(MenuFlow, ANamesControlCharactersArePicturesInAPrintJob) {
  const fs::path script = At("fake-lp");
  std::ofstream(script) << "#!/bin/sh\ncat >> \"$1\"\n";
  fs::permissions(script, fs::perms::owner_all);
  const std::string name = "Zo\x1b\x07\x0c";
  const std::string answers = name + "\nf\n20/7/70\n0815\n";
  const std::vector<std::string> env = {
      kData, "HOROSCOPE_PRINTER=" + script.string() + " " + At("jobs").string()};
  ASSERT_EQ(RunHoroscope({"--menu"}, answers + "PRN\nf 1 2 q\nkk", dir.path(), env).status, 0);
  const std::string jobs = Slurp(At("jobs"));
  EXPECT_NE(jobs.find("for Zo←•♀.\n"), std::string::npos);
  EXPECT_EQ(jobs.find('\x1b'), std::string::npos);
  EXPECT_EQ(jobs.find('\a'), std::string::npos);
  EXPECT_EQ(std::count(jobs.begin(), jobs.end(), '\f'), 4 + 2);  // the pages' own form feeds
  EXPECT_NE(Slurp(At("page1.tmp")).find("for " + name + ".\n"), std::string::npos);
  // The quick flow's printout: the same job to the printer, the exact bytes to a file.
  fs::remove(At("jobs"));
  ASSERT_EQ(RunHoroscope({"--print", "PRN"}, answers + "kkkkkk", dir.path(), env).status, 0);
  EXPECT_NE(Slurp(At("jobs")).find("for Zo←•♀."), std::string::npos);
  EXPECT_EQ(Slurp(At("jobs")).find('\x1b'), std::string::npos);
  ASSERT_EQ(RunHoroscope({"--print", "out.txt"}, answers + "kkkkkk", dir.path(), env).status, 0);
  EXPECT_NE(Slurp(At("out.txt")).find("for " + name + "."), std::string::npos);
}

TEST_F(MenuFlow, PrinterGetsOneJobPerCommand) {
  const fs::path script = At("fake-lp");
  {
    std::ofstream out(script);
    out << "#!/bin/sh\n{ cat; echo '<end of job>'; } >> \"$1\"\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  const flow_test::Run run =
      RunHoroscope({"--menu"}, kAnn + "prn:\nm 5\n1 1 f 1 2 q\nkk", dir.path(),
                   {kData, "HOROSCOPE_PRINTER=" + script.string() + " " + At("jobs").string()});
  EXPECT_EQ(run.status, 0);
  // The margin command is dropped and sends nothing; each 1 is one job, each side of 2 one job.
  // The printer gets what a file gets, with plain line feeds and in UTF-8.
  auto printed = [](std::string file) {
    for (size_t at; (at = file.find("\r\n")) != std::string::npos;) file.erase(at, 1);
    return common::Cp437ToUtf8(file);
  };
  const std::string end = "<end of job>\n";
  const std::string twoUp = printed(Slurp(kGolden + "ann-2up.txt"));
  const size_t side = twoUp.find("\f\n") + 2;
  EXPECT_EQ(Slurp(At("jobs")), "\f\f\f\f" + end + "\f\f\f\f" + end +
                                   printed(Slurp(kGolden + "ann-1up.txt")) + end +
                                   twoUp.substr(0, side) + end + twoUp.substr(side) + end);
}

// With --solar-terms, P shows the section of the solar terms and ? lists it; without the
// option P is a letter like any unknown one.
TEST_F(MenuFlow, SolarTermsSectionUnderPListedByHelp) {
  const flow_test::Run run = Menu("NUL\np ?\nq\n", {"--solar-terms"});
  EXPECT_EQ(run.status, 0);
  const std::string after = AfterChart(run.out);
  const std::string section = "\nAnn's four pillars by the solar terms, day master Xin (Metal):\n";
  EXPECT_EQ(after.substr(0, kAsk.size() + kChose.size() + section.size()), kAsk + kChose + section);
  EXPECT_NE(after.find("Ren Chen  壬辰"), std::string::npos);
  EXPECT_NE(after.find("\nN - New Querent\nP - Pillars by the solar terms\nS - Show text for sign"),
            std::string::npos);
  const flow_test::Run without = Menu("NUL\np q\n");
  EXPECT_EQ(AfterChart(without.out),
            kAsk + kChose + "\n Option p is unsupported or unrecognised\n" + kChose);
}

// F files the section as page5.tmp with the four pages, and 1 prints it after them; an F
// without --solar-terms removes it, so that no page of another chart is printed with the four.
TEST_F(MenuFlow, FifthPageFiledWithTheFourAndRemovedWithoutTheOption) {
  const flow_test::Run solar = Menu("OUT.TXT\nf 1 q\n", {"--solar-terms"});
  EXPECT_EQ(solar.status, 0);
  EXPECT_EQ(Slurp(At("page5.tmp")), Slurp(kGolden + "ann-page5.txt"));
  for (int page = 1; page <= 4; ++page)
    EXPECT_TRUE(fs::exists(At("page" + std::to_string(page) + ".tmp")));
  std::string fifth = Slurp(kGolden + "ann-page5.txt");
  for (size_t at = 0; (at = fifth.find('\n', at)) != std::string::npos; at += 2)
    fifth.insert(at, "\r");
  const std::string printed = Slurp(At("OUT.TXT"));
  ASSERT_GE(printed.size(), fifth.size() + 1);
  EXPECT_EQ(printed.substr(printed.size() - fifth.size() - 1), fifth + "\f");

  const flow_test::Run lunar = Menu("OUT.TXT\nf q\n");
  EXPECT_EQ(lunar.status, 0);
  EXPECT_FALSE(fs::exists(At("page5.tmp")));
  for (int page = 1; page <= 4; ++page) {
    const std::string n = std::to_string(page);
    EXPECT_EQ(Slurp(At("page" + n + ".tmp")), Slurp(kGolden + "ann-page" + n + ".txt")) << n;
  }
}

}  // namespace
