// The querent dialogue through the real program with piped input, as a script would drive it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/testing/scratch_dir.h"

namespace horoscope {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the program with `typed` on standard input (a file) and the given arguments.
Result RunProgram(const std::string& typed, const std::string& arguments = "") {
  const fs::path dir = testing_files::MakeScratchDir("horoscope_binary_test");
  {
    std::ofstream in(dir / "in", std::ios::binary);
    in << typed;
  }
  const std::string command = "'" SUITE_BINARY_DIR "/bin/horoscope' " + arguments + " <'" +
                              (dir / "in").string() + "' >'" + (dir / "out").string() + "' 2>'" +
                              (dir / "err").string() + "'";
  const int raw = std::system(command.c_str());
  Result result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadAll(dir / "out");
  result.err = ReadAll(dir / "err");
  fs::remove_all(dir);
  return result;
}

const std::string kBanner =
    "\f"
    "\n\n\t  **************  Corvalen  ****************"
    "\n\t  *                                        *"
    "\n\t  *  The Ancient Chinese Astrology system  *"
    "\n\t  * Four Pillars charts, freshly computed  *"
    "\n\t  *        horoscope version " HOROSCOPE_VERSION
    "         *"
    "\n\t  *                                        *"
    "\n\t  **************  Corvalen  ****************\n";
const std::string kName = "\nWhat is the Querent's first name? ";
const std::string kDate = "\nDate of birth (in the format dd/mm/yy): ";
const std::string kTime = "\nTime of birth (24 hour clock - hhmm): ";
const std::string kYearMessage =
    "\n Either the year is incorrect, or I have no data for that\n year. If it is incorrect, "
    "try again, if it is earlier than 1902\n or later than 1990, I do nothave the almanac data "
    "to procede, and you\n should pressCTRL-C\n";
// After the year message for a year past 1990, unless the almanac is the original one.
const std::string kFourDigitHint =
    " Started with --four-digit-years, the program charts births to 2099.\n";
const std::string kTimeMessage = "\nYou have entered the time wrongly, please try again.";
const std::string kEndMessage =
    "\n\nInput ended before the querent's details were complete - stopping.\n";

std::string Sex(const std::string& name) { return "\nIs " + name + " male or female? (m/f): "; }
std::string Give(const std::string& name) {
  return "\nPlease give " + name + "'s date and time of birth:";
}
std::string DayLine(int days) {
  return "\nDate of birth in days past 1 Jan 1900 is " + std::to_string(days) + "\n";
}

// What follows the chart computation belongs to the later screens; the dialogue is the start.
void ExpectStart(const Result& result, const std::string& expected) {
  EXPECT_EQ(result.out.substr(0, expected.size()), expected);
}

TEST(BinaryTest, QuickAnswersShowBannerPromptsAndDayNumber) {
  const Result result = RunProgram("Ann\nf\n20/7/70\n0815\n");
  ExpectStart(result, kBanner + kName + Sex("Ann") + Give("Ann") + kDate + kTime + DayLine(25769));
  EXPECT_EQ(result.err, "");
}

TEST(BinaryTest, EveryMessageOfTheDialogue) {
  const Result result = RunProgram(
      "\n   Ann Lee\nx\nyes\nFemale\n"
      "1/1/1962\n1/1/01\n1/1/91\n1/13/62\n31/4/62\n29/2/63\n5-3-62\n29/2/64\n"
      "2400\n960\n-5\nabc\n2359\n");
  auto day = [](int month, int day) {
    return "\nMonth " + std::to_string(month) + " does not have a day " + std::to_string(day) +
           " in it, \nPlease try again\n";
  };
  // 29 February 1964 at 23:59: 365 * 64 + 15 + 1 + 31 + 29.
  ExpectStart(result, kBanner + kName + kName + Sex("Ann Lee") + Sex("Ann Lee") + Sex("Ann Lee") +
                          Give("Ann Lee") + kDate + kYearMessage + kFourDigitHint + kDate +
                          kYearMessage + kDate + kYearMessage + kFourDigitHint + kDate +
                          "\n13 is not an acceptable value for a month" +
                          kDate + day(4, 31) + kDate + day(2, 29) + kDate + kDate + kTime +
                          kTimeMessage + kTime + kTimeMessage + kTime + kTimeMessage + kTime +
                          kTimeMessage + kTime + DayLine(23436));
}

TEST(BinaryTest, TheOriginalAlmanacNamesNoLaterYears) {
  // --four-digit-years cannot be had with --legacy-almanac: the year message stands alone.
  const Result result = RunProgram("Ann\nf\n1/1/91\n1/1/90\n0815\n", "--legacy-almanac");
  ExpectStart(result, kBanner + kName + Sex("Ann") + Give("Ann") + kDate + kYearMessage + kDate +
                          kTime);
}

TEST(BinaryTest, AnAnswerIsTheWholeLine) {
  // 8:15 is refused rather than taken as 0008 (day 25768, the day of the Rat); 20/7/70. is
  // refused rather than leaving its dot for the time prompt.
  const Result result = RunProgram("Ann\nf\n20/7/70.\n20/7/70\n8:15\n0815\nkkkkk");
  ExpectStart(result, kBanner + kName + Sex("Ann") + Give("Ann") + kDate + kDate + kTime +
                          kTimeMessage + kTime + DayLine(25769));
  EXPECT_NE(result.out.find("on the day of \nthe Dragon"), std::string::npos);
  EXPECT_EQ(result.status, 0);
}

TEST(BinaryTest, OverlongAnswersAreCut) {
  const std::string name(81, 'N');
  const Result result = RunProgram(name + std::string(300, 'n') + "\n" + "female" +
                                   std::string(300, 'e') + "\n" + "20/7/70\n0815\n");
  ExpectStart(result, kBanner + kName + Sex(name) + Give(name) + kDate + kTime + DayLine(25769));
}

TEST(BinaryTest, EndOfInputEndsWithAMessageAndStatusOne) {
  struct Case {
    const char* typed;
    std::string dialogue;
  };
  const Case cases[] = {
      {"", kName},
      {"Ann\n", kName + Sex("Ann")},
      // An unfinished date is refused before the end is met.
      {"Ann\nf\n20/7", kName + Sex("Ann") + Give("Ann") + kDate + kDate},
      {"Ann\nf\n20/7/70\n", kName + Sex("Ann") + Give("Ann") + kDate + kTime},
      {"Ann\nf\n20/7/70\nlate\n",
       kName + Sex("Ann") + Give("Ann") + kDate + kTime + kTimeMessage + kTime},
  };
  for (const Case& c : cases) {
    const Result result = RunProgram(c.typed);
    EXPECT_EQ(result.status, 1) << c.typed;
    EXPECT_EQ(result.out, kBanner + c.dialogue + kEndMessage) << c.typed;
  }
}

TEST(BinaryTest, LegacyAlmanacIsSelectedByItsOption) {
  // 14 February 1988 lies before that year's new moon of 17 February; the original figures
  // began the year three days early. The keys page through the screens that follow.
  const std::string typed = "Ann\nf\n14/2/88\n0100\nkkkkkkkk";
  const Result calendar = RunProgram(typed);
  const Result legacy = RunProgram(typed, "--legacy-almanac");
  const std::string start =
      kBanner + kName + Sex("Ann") + Give("Ann") + kDate + kTime + DayLine(32187);
  ExpectStart(calendar, start);
  ExpectStart(legacy, start);
  EXPECT_NE(calendar.out.find("born in the year of the Hare"), std::string::npos);
  EXPECT_NE(legacy.out.find("born in the year of the Dragon"), std::string::npos);
  // Where both almanacs agree, so do the charts.
  const std::string agreed = "Ann\nf\n20/7/70\n0815\nkkkkkkkk";
  EXPECT_EQ(RunProgram(agreed).out, RunProgram(agreed, "--legacy-almanac").out);
}

TEST(BinaryTest, CommandLine) {
  const Result version = RunProgram("", "--version");
  EXPECT_EQ(version.status, 0);
  // The version line first, then the licence.
  EXPECT_EQ(version.out.rfind("horoscope " HOROSCOPE_VERSION "\nCopyright (C) 2026 ", 0), 0u);
  const Result help = RunProgram("", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: horoscope", 0), 0u);
  EXPECT_NE(help.out.find("--legacy-almanac"), std::string::npos);
  for (const char* wrong : {"--bogus", "extra", "--print"}) {
    const Result result = RunProgram("", wrong);
    EXPECT_EQ(result.status, 64) << wrong;
    EXPECT_EQ(result.out, "") << wrong;
    EXPECT_NE(result.err.find("Usage: horoscope"), std::string::npos) << wrong;
  }
}

// A command-line error quotes what was typed; its control characters go to the terminal as
// their pictures, as on the screen, so a word of the command line cannot act on it.
TEST(BinaryTest, CommandLineErrorsShowControlCharactersAsPictures) {
  for (const char* wrong : {"--place=Lon\x1b[2Jdon", "--longitude=\x1b[2J", "--encoding=\x1b[2J",
                            "--\x1b[2J", "\x1b[2J", "--longitude=1' '--zone=\x1b[2J"}) {
    const Result result = RunProgram("", std::string("'") + wrong + "'");
    EXPECT_EQ(result.status, 64) << wrong;
    EXPECT_EQ(result.err.find_first_of("\x1b\x07"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\u2190[2J"), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace horoscope
