#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "run_program.h"

namespace {

using flow_test::RunHoroscope;
using flow_test::Screens;

const std::string kData = "HOROSCOPE_DATA=" HOROSCOPE_TESTING_DATA;
const std::string kKey = "\nPress any key to continue ... \n";
const std::string kAnn = "Ann\nf\n20/7/70\n0815\n";

TEST(QuickFlow, FourDigitYearsGiveAChartOf2005) {
  flow_test::TempDir dir("quick2005");
  const flow_test::Run run =
      RunHoroscope({"--four-digit-years"}, "Ann\nf\n20/7/2005\n0815\nkkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> screens = Screens(run.out);
  ASSERT_EQ(screens.size(), 6u) << run.out;
  EXPECT_NE(screens[1].find("\nDate of birth (in the format dd/mm/yyyy): "), std::string::npos);
  // 20 July 2005 is day 38553, the fifteenth day of the sixth month of a Wood-Cock year.
  EXPECT_NE(screens[1].find("\nDate of birth in days past 1 Jan 1900 is 38553\n"),
            std::string::npos);
  const std::string born =
      "\n\n\nAnn was born 20/7/2005 at 0815 Hours\n"
      "\nAnn was born in the year of the Cock on the day of \n"
      "the Dragon in the month of the Snake.\n";
  EXPECT_EQ(screens[2].substr(0, born.size()), born);
  EXPECT_NE(screens[2].find("\nDate               4      15        6     Wood-Cock "),
            std::string::npos);
}

TEST(QuickFlow, ScreensInOrderOneClearEach) {
  flow_test::TempDir dir("quick");
  const flow_test::Run run = RunHoroscope({}, kAnn + "kkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> screens = Screens(run.out);
  ASSERT_EQ(screens.size(), 6u) << run.out;
  EXPECT_EQ(screens[0], "");  // the clear before the banner
  // The day-number line stays above the first key prompt.
  const std::string dayLine = "\nDate of birth in days past 1 Jan 1900 is 25769\n" + kKey;
  EXPECT_EQ(screens[1].substr(0, 48), "\n\n\t  **************  Corvalen  ****************\n");
  ASSERT_GE(screens[1].size(), dayLine.size());
  EXPECT_EQ(screens[1].substr(screens[1].size() - dayLine.size()), dayLine);
  EXPECT_EQ(screens[2],
            "\n\n\nAnn was born 20/7/1970 at 0815 Hours\n"
            "\nAnn was born in the year of the Dog on the day of \n"
            "the Dragon in the month of the Snake.\n"
            "\nThe date according to the Chinese calendar determines\n"
            "Ann's four pillars of fate:\n"
            "\n                 Hour    Day     Month      Year  "
            "\nDate               4      18        6     Metal-Dog "
            "\n\nSTEM               9       8       10        7 "
            "\nBRANCH             V       II      VIII      XI  \n" +
                kKey);
  // The wheel, point down for Ann, in UTF-8 on the screen.
  EXPECT_EQ(screens[3],
            "\n"
            "\n\t     ┌────────────┐ ┌────────────┐"
            "\n\t     │    Fire    │ │   Earth    │"
            "\n\t     ├────────────┤ ├────────────┤"
            "\n\t     │     0      │ │     5      │"
            "\n\t     ├────────────┤ ├────────────┤"
            "\n\t     │Opportunity │ │    Fate    │"
            "\n\t     └────────────┘ └────────────┘"
            "\n\n"
            "\n      ┌────────────┐              ┌────────────┐"
            "\n      │    Wood    │              │   Metal    │"
            "\n      ├────────────┤              ├────────────┤"
            "\n      │     1      │              │     3      │"
            "\n      ├────────────┤              ├────────────┤"
            "\n      │   Wealth   │              │    Seal    │"
            "\n      └────────────┘              └────────────┘"
            "\n\t\t     ┌────────────┐"
            "\n\t\t     │   Water    │"
            "\n\t\t     ├────────────┤"
            "\n\t\t     │     3      │"
            "\n\t\t     ├────────────┤"
            "\n\t\t     │  Official  │"
            "\n\t\t     └────────────┘"
            "\n" +
                kKey);
  // The sign text and the animal sentences share one screen.
  EXPECT_EQ(screens[4], "\n\n\n\nTHE DOG\n\tA fixture sign text,\n  kept as it is laid out.\n" +
                            kKey +
                            "\nAnn was born on the day of the Dragon, and so will \n"
                            "be  more imaginative but also wilder. \n"
                            "\nBeing born in the month of the Snake is likely to \n"
                            "make Ann more academic or possibly, more devious. \n" +
                            kKey);
  // The compatibility chart is last, on a screen of its own.
  EXPECT_EQ(screens[5], "Compatibility of a woman born in a Dog year\n\tRat  +\n\tOx   -\n" + kKey);
}

TEST(QuickFlow, MissingDataFilesAreReportedAndTheFlowGoesOn) {
  flow_test::TempDir dir("nodata");
  const flow_test::Run run =
      RunHoroscope({}, kAnn + "kkkkkk", dir.path(), {"HOROSCOPE_DATA=" + dir.path().string()});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> screens = Screens(run.out);
  ASSERT_EQ(screens.size(), 6u);
  EXPECT_EQ(screens[4], "\n\n\n\nUnable to find file \"Dog.SGN\" - Cannot display info\n" + kKey +
                            "\nAnn was born on the day of the Dragon, and so will \n"
                            "be  more imaginative but also wilder. \n"
                            "\nBeing born in the month of the Snake is likely to \n"
                            "make Ann more academic or possibly, more devious. \n" +
                            kKey);
  EXPECT_EQ(screens[5], "Unable to find file \"fDog.CHT\" - Cannot display info\n" + kKey);
}

// The data files in the XDG folders: the data home before each folder of XDG_DATA_DIRS, in
// their order, and those before the program's own data.
TEST(QuickFlow, DataFilesFromTheXdgFolders) {
  flow_test::TempDir dir("xdgdata");
  const std::filesystem::path home = dir.path() / "home", first = dir.path() / "first",
                              second = dir.path() / "second";
  for (const auto& [folder, name, text] : {
           std::tuple{home, "dog.sgn", "THE DOG FROM THE DATA HOME\r\n"},
           std::tuple{second, "DOG.SGN", "THE DOG FROM THE SECOND FOLDER\r\n"},
           std::tuple{second, "FDOG.CHT", "The chart from the second folder\r\n"},
           std::tuple{first, "fDog.cht", "The chart from the first folder\r\n"},
       }) {
    std::filesystem::create_directories(folder / "horoscope");
    std::ofstream(folder / "horoscope" / name, std::ios::binary) << text;
  }
  const flow_test::Run run =
      RunHoroscope({}, kAnn + "kkkkkk", dir.path(),
                   {"XDG_DATA_HOME=" + home.string(),
                    "XDG_DATA_DIRS=" + first.string() + ":" + second.string() + ":/usr/share"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> screens = Screens(run.out);
  ASSERT_EQ(screens.size(), 6u) << run.out;
  EXPECT_EQ(screens[4].substr(0, 32), "\n\n\n\nTHE DOG FROM THE DATA HOME\n\n") << screens[4];
  EXPECT_EQ(screens[5], "The chart from the first folder\n" + kKey);
}

TEST(QuickFlow, PrintoutToAFile) {
  flow_test::TempDir dir("print");
  const flow_test::Run run =
      RunHoroscope({"--print", "ann.txt"}, kAnn + "kkkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Screens(run.out).size(), 6u);
  EXPECT_EQ(flow_test::Slurp(dir.path() / "ann.txt"),
            flow_test::Slurp(TEST_SOURCE_DIR "/../output/golden/ann-2page.txt"));
}

TEST(QuickFlow, PrintoutDestinationThatCannotBeOpened) {
  flow_test::TempDir dir("badprint");
  const std::string tooLong(40, 'x');
  for (const auto& [name, why] : {std::pair{std::string("no/such/dir/ann.txt"),
                                            ": No such file or directory"},
                                  std::pair{tooLong, ": name longer than 39 characters"}}) {
    const flow_test::Run run =
        RunHoroscope({"--print=" + name}, kAnn + "kkkkkk", dir.path(), {kData});
    EXPECT_EQ(run.status, 2);
    const std::string message =
        kKey + "Unable to operate file/device \"" + name + "\"" + why + " - Aborting\n";
    ASSERT_GE(run.out.size(), message.size());
    EXPECT_EQ(run.out.substr(run.out.size() - message.size()), message);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / tooLong));
}

TEST(QuickFlow, PrintoutThatCannotBeWritten) {
  // A full device ends the program with status 2 and says so, as a destination that cannot be
  // opened does.
  flow_test::TempDir dir("full");
  const flow_test::Run run =
      RunHoroscope({"--print", "/dev/full"}, kAnn + "kkkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 2);
  const std::string message =
      kKey + "Unable to write \"/dev/full\": No space left on device - Aborting\n";
  ASSERT_GE(run.out.size(), message.size());
  EXPECT_EQ(run.out.substr(run.out.size() - message.size()), message);
}

// The screen on a full device or closed: said on the error output, with status 2, at once:
// the printout named with --print is not written, a print job is not sent.
TEST(QuickFlow, ScreenThatCannotBeWritten) {
  flow_test::TempDir dir("fullscreen");
  flow_test::Launch full;
  full.stdoutPath = "/dev/full";
  flow_test::Launch closed;
  closed.closed = {1};
  const std::string jobs = (dir.path() / "jobs").string();
  const std::filesystem::path printer = dir.path() / "fake-lp";
  std::ofstream(printer) << "#!/bin/sh\ncat >> \"$1\"\n";
  std::filesystem::permissions(printer, std::filesystem::perms::owner_all);
  for (const auto& [launch, reason] : {std::pair{full, "No space left on device"},
                                       std::pair{closed, "Bad file descriptor"}}) {
    for (const char* destination : {"", "ann.txt", "PRN"}) {
      const std::vector<std::string> args =
          *destination ? std::vector<std::string>{"--print", destination}
                       : std::vector<std::string>{};
      const flow_test::Run run =
          RunHoroscope(args, kAnn + "kkkkkk", dir.path(),
                       {kData, "HOROSCOPE_PRINTER=" + printer.string() + " " + jobs}, launch);
      EXPECT_EQ(run.status, 2) << destination;
      EXPECT_EQ(run.err, std::string("horoscope: Unable to write to standard output: ") + reason +
                             "\n")
          << destination;
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "ann.txt")) << destination;
      EXPECT_FALSE(std::filesystem::exists(jobs)) << destination;
    }
  }
}

TEST(QuickFlow, PrintoutToANameOfLettersOutsideAscii) {
  // Thirty-nine characters fit, however many bytes they take.
  flow_test::TempDir dir("letters");
  std::string longest = "王";
  for (int i = 1; i < 39; ++i) longest += "é";
  for (const std::string& name : {std::string("résumé.txt"), longest}) {
    const flow_test::Run run =
        RunHoroscope({"--print", name}, kAnn + "kkkkkk", dir.path(), {kData});
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_EQ(flow_test::Slurp(dir.path() / name),
              flow_test::Slurp(TEST_SOURCE_DIR "/../output/golden/ann-2page.txt"));
  }
  // A message shows the name as typed.
  const flow_test::Run run =
      RunHoroscope({"--print", "nö/dir"}, kAnn + "kkkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("Unable to operate file/device \"nö/dir\": No such file or directory"
                         " - Aborting\n"),
            std::string::npos);
}

// The two-page printout of Ann without its carriage returns and Epson sequences, as the screen
// and the spooler get it.
std::string GoldenPrintoutWithoutPrinterCodes() {
  std::string printout = flow_test::Slurp(TEST_SOURCE_DIR "/../output/golden/ann-2page.txt");
  for (const std::string& drop : {std::string("\r"),
                                  std::string("\x1cV\x01\x1c"
                                              "E\x01"),
                                  std::string("\x1cV\0\x1c"
                                              "E\0",
                                              6)}) {
    for (size_t at; (at = printout.find(drop)) != std::string::npos;)
      printout.erase(at, drop.size());
  }
  return printout;
}

TEST(QuickFlow, PrintoutToNulAndCon) {
  flow_test::TempDir dir("devices");
  const flow_test::Run nul = RunHoroscope({"--print", "NUL"}, kAnn + "kkkkkk", dir.path(), {kData});
  EXPECT_EQ(nul.status, 0);
  const flow_test::Run con =
      RunHoroscope({"--print", "con:"}, kAnn + "kkkkkk", dir.path(), {kData});
  EXPECT_EQ(con.status, 0);
  // On the screen the printout follows the last key prompt, translated to UTF-8, without its
  // Epson sequences and carriage returns; a form feed is shown as its glyph.
  std::string expected = GoldenPrintoutWithoutPrinterCodes();
  for (size_t at; (at = expected.find('\f')) != std::string::npos;) expected.replace(at, 1, "♀");
  ASSERT_EQ(expected.find('\x1c'), std::string::npos);
  EXPECT_EQ(con.out, nul.out + expected);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(QuickFlow, ControlBytesOfANameAndASignFileAreShownAsTheirGlyphs) {
  // A name that would retitle the window and a sign file in the current directory that would
  // clear the screen: both are shown, neither acts on the terminal.
  flow_test::TempDir dir("controls");
  std::ofstream(dir.path() / "dog.sgn", std::ios::binary) << "THE DOG\x1b[2J\x1b]0;x\x07\r\n";
  const flow_test::Run run =
      RunHoroscope({}, "An\x1b]2;PWNED\x07n\nf\n20/7/70\n0815\nkkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.find_first_of("\x1b\x07"), std::string::npos);
  const std::vector<std::string> screens = Screens(run.out);
  ASSERT_EQ(screens.size(), 6u);
  EXPECT_NE(screens[1].find("\nIs An←]2;PWNED•n male or female? (m/f): "), std::string::npos);
  const std::string sign = "\n\n\n\nTHE DOG←[2J←]0;x•\n" + kKey;
  EXPECT_EQ(screens[4].substr(0, sign.size()), sign);
}

TEST(QuickFlow, PrintoutToTheSpooler) {
  flow_test::TempDir dir("spool");
  const std::filesystem::path script = dir.path() / "fake-lp";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\ncat > \"$1\"\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const flow_test::Run run = RunHoroscope(
      {"--print", "Lpt1"}, kAnn + "kkkkkk", dir.path(),
      {kData, "HOROSCOPE_PRINTER=" + script.string() + " " + (dir.path() / "job").string()});
  EXPECT_EQ(run.status, 0);
  // The printout as a file receives it, without its carriage returns and Epson sequences.
  std::string expected = GoldenPrintoutWithoutPrinterCodes();
  EXPECT_EQ(flow_test::Slurp(dir.path() / "job"), expected);
}

TEST(QuickFlow, FailedPrintingIsReportedAndTheProgramEndsNormally) {
  flow_test::TempDir dir("spoolfail");
  const flow_test::Run run = RunHoroscope({"--print", "PRN"}, kAnn + "kkkkkk", dir.path(),
                                          {kData, "HOROSCOPE_PRINTER=false"});
  EXPECT_EQ(run.status, 0);
  const std::string message = "\nUnable to print: false ended with status 1\n";
  ASSERT_GE(run.out.size(), message.size());
  EXPECT_EQ(run.out.substr(run.out.size() - message.size()), message);
}

// The page file of Ann by the solar terms holds the section after four line feeds.
std::string AnnSolarSection() {
  return flow_test::Slurp(TEST_SOURCE_DIR "/../output/golden/ann-page5.txt").substr(4);
}

std::string DosLines(std::string text) {
  for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
    text.insert(at, "\r");
  return text;
}

// With --solar-terms the section of the solar terms is a screen of its own after the Wheel, in
// UTF-8 with the Chinese characters; the printout to a file (code page 437) carries it, with
// the names alone, on a page after the two.
TEST(QuickFlow, SolarTermsSectionAfterTheWheelAndInThePrintout) {
  flow_test::TempDir dir("quicksolar");
  const flow_test::Run run =
      RunHoroscope({"--solar-terms", "--print", "ann.txt"}, kAnn + "kkkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> screens = Screens(run.out);
  ASSERT_EQ(screens.size(), 7u) << run.out;
  EXPECT_NE(screens[3].find("│    Fire    │"), std::string::npos) << "the Wheel";
  const std::string title = "\nAnn's four pillars by the solar terms, day master Xin (Metal):\n";
  EXPECT_EQ(screens[4].substr(0, title.size()), title);
  EXPECT_NE(screens[4].find("\nHour    Ren Chen  壬辰   Hurting Officer    Long River Water"),
            std::string::npos);
  ASSERT_GE(screens[4].size(), kKey.size());
  EXPECT_EQ(screens[4].substr(screens[4].size() - kKey.size()), kKey);
  EXPECT_EQ(screens[6].substr(0, 44), "Compatibility of a woman born in a Dog year\n");
  const std::string printout = flow_test::Slurp(dir.path() / "ann.txt");
  const std::string tail = DosLines(AnnSolarSection()) + "\f";
  ASSERT_GE(printout.size(), tail.size());
  EXPECT_EQ(printout.substr(printout.size() - tail.size()), tail);
  EXPECT_EQ(printout.substr(printout.size() - tail.size() - 3, 3), "\r\n\f") << "after the pages";
}

// 15 February 1988 23:30: by the lunar calendar the hour is the first double hour of that day
// (stem 3, from Geng); by the solar terms the next day's Rat hour (stem 5, from Xin), in the
// year of the Dragon from the Start of Spring; --day-starts-at-23 moves the day on as well.
TEST(QuickFlow, TheRatHourAt2330ByEachRule) {
  flow_test::TempDir dir("quick2330");
  const struct {
    std::vector<std::string> args;
    std::string stems;
  } rules[] = {
      {{}, "\n\nSTEM               3       7       10        4 "},
      {{"--solar-terms"}, "\n\nSTEM               5       7        1        5 "},
      {{"--solar-terms", "--day-starts-at-23"},
       "\n\nSTEM               5       8        1        5 "},
  };
  for (const auto& rule : rules) {
    const flow_test::Run run =
        RunHoroscope(rule.args, "Bo\nm\n15/2/88\n2330\nkkkkkk", dir.path(), {kData});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> screens = Screens(run.out);
    ASSERT_GE(screens.size(), 3u);
    EXPECT_NE(screens[2].find(rule.stems), std::string::npos) << screens[2];
  }
}

// The printer takes UTF-8: the printout of a chart by the solar terms has the Chinese
// characters beside the names, as the screen has them.
TEST(QuickFlow, SolarTermsPrintoutToThePrinterHasTheCharacters) {
  flow_test::TempDir dir("quicksolarprn");
  const std::filesystem::path script = dir.path() / "fake-lp";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\ncat >> \"$1\"\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const flow_test::Run run = RunHoroscope(
      {"--solar-terms", "--print", "PRN"}, kAnn + "kkkkkk", dir.path(),
      {kData, "HOROSCOPE_PRINTER=" + script.string() + " " + (dir.path() / "job").string()});
  EXPECT_EQ(run.status, 0);
  const std::string job = flow_test::Slurp(dir.path() / "job");
  const std::string section =
      "\nAnn's four pillars by the solar terms, day master Xin (Metal):\n"
      "\n"
      "        Pillar           Ten god            Na yin\n"
      "Hour    Ren Chen  壬辰   Hurting Officer    Long River Water (Water)\n";
  const size_t at = job.find(section);
  ASSERT_NE(at, std::string::npos) << job;
  EXPECT_GT(at, job.find("\f")) << "after the two pages";
  EXPECT_NE(
      job.find("\nBranch       Wu 午   Si 巳 Chen 辰  Mao 卯  Yin 寅 Chou 丑   Zi 子  Hai 亥\n\f"),
      std::string::npos);
}

// With a place of birth the clock time is read in the place's zone against the terms: 05:00 on
// 5 March 2024 in London is 05:00 UTC, after the Waking of Insects of 02:23 UTC (Ding-Mao
// month, stem 4, branch IV); without a place it is read at UTC+8, 21:00 UTC the day before,
// still in the Bing-Yin month (stem 3, branch III). The hour pillar with the place is that of
// the true solar time, 04:4x there (the Yin hour).
TEST(QuickFlow, SolarTermsWithAPlaceReadTheClockInItsZone) {
  flow_test::TempDir dir("quicksolarplace");
  const std::string answers = "Bo\nm\n5/3/2024\n0500\nkkkkkkk";
  const struct {
    std::vector<std::string> args;
    std::string stems, branches;
  } cases[] = {
      {{"--four-digit-years", "--solar-terms"},
       "\n\nSTEM               2       5        3        1 ",
       "\nBRANCH            IV        V      III       V  \n"},
      {{"--four-digit-years", "--solar-terms", "--longitude", "-0.1276", "--zone", "Europe/London"},
       "\n\nSTEM               1       5        4        1 ",
       "\nBRANCH           III        V       IV       V  \n"},
  };
  for (const auto& c : cases) {
    const flow_test::Run run = RunHoroscope(c.args, answers, dir.path(), {kData});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> screens = Screens(run.out);
    ASSERT_GE(screens.size(), 3u) << run.out;
    EXPECT_NE(screens[2].find(c.stems + c.branches), std::string::npos) << screens[2];
  }
}

}  // namespace
