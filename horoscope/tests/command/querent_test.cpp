// Querent entry in process: every prompt and message for wrong answers, and the sound handling
// of input the dialogue does not expect.
#include "command/querent.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "testing/memory_screen.h"
#include "testing/string_input.h"

namespace horoscope {
namespace {

const char kName[] = "\nWhat is the Querent's first name? ";
const char kDate[] = "\nDate of birth (in the format dd/mm/yy): ";
const char kTime[] = "\nTime of birth (24 hour clock - hhmm): ";
const char kYearMessage[] =
    "\n Either the year is incorrect, or I have no data for that\n year. If it is incorrect, "
    "try again, if it is earlier than 1902\n or later than 1990, I do nothave the almanac data "
    "to procede, and you\n should pressCTRL-C\n";
// After the year message for a year past 1990, unless the almanac is the original one.
const char kFourDigitHint[] =
    " Started with --four-digit-years, the program charts births to 2099.\n";
const char kTimeMessage[] = "\nYou have entered the time wrongly, please try again.";

std::string Sex(const std::string& name) { return "\nIs " + name + " male or female? (m/f): "; }
std::string Give(const std::string& name) {
  return "\nPlease give " + name + "'s date and time of birth:";
}

struct Entry {
  ChartRecord chart;
  std::string screen;
  bool complete = false;
};

Entry Querent(const std::string& typed, ChartRecord chart = {}, YearDigits years = YearDigits::kTwo,
              Encoding screenEncoding = Encoding::kCp437) {
  auto input = MakeStringInput(typed);
  MemoryScreen screen(screenEncoding);
  const bool complete = QUERENT(*input, screen, chart, years).ok();
  return {chart, screen.Text(), complete};
}

TEST(QuerentTest, PlainAnswers) {
  const Entry run = Querent("Ann\nf\n20/7/70\n0815\n");
  EXPECT_EQ(run.screen, kName + Sex("Ann") + Give("Ann") + kDate + kTime);
  EXPECT_STREQ(run.chart.QUERENT_NAME, "Ann");
  EXPECT_EQ(run.chart.QUERENT_SEX, 'f');
  EXPECT_EQ(run.chart.DOB_DAY, 20);
  EXPECT_EQ(run.chart.DOB_MONTH, 7);
  EXPECT_EQ(run.chart.DOB_YEAR, 70);
  EXPECT_EQ(run.chart.DOB_MIN, 815);
  EXPECT_EQ(run.chart.DOB_HOUR, 8);
}

TEST(QuerentTest, EveryMessageForWrongAnswers) {
  const Entry run = Querent(
      "\n   Ann Lee\nx\nyes\nFemale\n"
      "1/1/1962\n1/1/01\n1/1/91\n1/13/62\n31/4/62\n29/2/63\n5-3-62\n29/2/64\n"
      "2400\n960\n-5\n-150\nabc\n2359\n");
  auto day = [](int month, int day) {
    return "\nMonth " + std::to_string(month) + " does not have a day " + std::to_string(day) +
           " in it, \nPlease try again\n";
  };
  const std::string expected =
      std::string(kName) + kName + Sex("Ann Lee") + Sex("Ann Lee") + Sex("Ann Lee") +
      Give("Ann Lee") +                                                     //
      kDate + kYearMessage + kFourDigitHint +                               // 1962
      kDate + kYearMessage +                                                // 1901: no hint
      kDate + kYearMessage + kFourDigitHint +                               // 1991
      kDate + "\n13 is not an acceptable value for a month" +               //
      kDate + day(4, 31) + kDate + day(2, 29) +                             //
      kDate +  // 5-3-62 is not dd/mm/yy: refused, the rest of its line discarded
      kDate +  // 29 February of a leap year is accepted
      kTime + kTimeMessage + kTime + kTimeMessage + kTime + kTimeMessage + kTime + kTimeMessage +
      kTime + kTimeMessage + kTime;
  EXPECT_EQ(run.screen, expected);
  EXPECT_STREQ(run.chart.QUERENT_NAME, "Ann Lee");
  EXPECT_EQ(run.chart.QUERENT_SEX, 'f');
  EXPECT_EQ((std::array<int, 5>{run.chart.DOB_DAY, run.chart.DOB_MONTH, run.chart.DOB_YEAR,
                                run.chart.DOB_MIN, run.chart.DOB_HOUR}),
            (std::array<int, 5>{29, 2, 64, 2359, 23}));
}

TEST(QuerentTest, AcceptedAnswers) {
  struct Case {
    const char* typed;
    const char* name;
    char sex;
    int day, month, year, time, hour;
  };
  const Case cases[] = {
      {"   Ann\nFEMALE\n31/1/62\n0\n", "Ann", 'f', 31, 1, 62, 0, 0},
      {"\tAnn\nfish\n1/1/2\n2359\n", "\tAnn", 'f', 1, 1, 2, 2359, 23},
      {"Bo\nM\n31/12/90\n1430\n", "Bo", 'm', 31, 12, 90, 1430, 14},
      {"Bo\nmale\n 1/ 1/ 90 \n 1200\t\n", "Bo", 'm', 1, 1, 90, 1200, 12},    // blanks around
      {"Bo\nm extra words\n20/7/70\n0815\n", "Bo", 'm', 20, 7, 70, 815, 8},  // rest of sex line
      {"    \nm\n1/1/50\n100\n", "", 'm', 1, 1, 50, 100, 1},  // blanks only: the empty name
  };
  for (const Case& c : cases) {
    const Entry run = Querent(c.typed);
    SCOPED_TRACE(c.typed);
    EXPECT_STREQ(run.chart.QUERENT_NAME, c.name);
    EXPECT_EQ(run.chart.QUERENT_SEX, c.sex);
    EXPECT_EQ((std::array<int, 5>{run.chart.DOB_DAY, run.chart.DOB_MONTH, run.chart.DOB_YEAR,
                                  run.chart.DOB_MIN, run.chart.DOB_HOUR}),
              (std::array<int, 5>{c.day, c.month, c.year, c.time, c.hour}));
  }
  // The empty name gives two blanks between "Is" and "male".
  EXPECT_NE(Querent("    \nm\n1/1/50\n100\n").screen.find("\nIs  male or female? (m/f): "),
            std::string::npos);
}

// With four-digit years: 1902 to 2099, the year typed whole, 29 February by the Gregorian
// rule; the other answers as with two digits.
TEST(QuerentTest, FourDigitYears) {
  const char kDate4[] = "\nDate of birth (in the format dd/mm/yyyy): ";
  const std::string yearMessage2099 =
      "\n Either the year is incorrect, or I have no data for that\n year. If it is incorrect, "
      "try again, if it is earlier than 1902\n or later than 2099, I do nothave the almanac data "
      "to procede, and you\n should pressCTRL-C\n";
  const std::string fourDigits =
      "\n Please give the year in four digits, as in 20/7/1970 or 20/7/2005.\n";
  const Entry run = Querent(
      "Ann\nf\n20/7/05\n20/7/205\n1/1/1901\n1/1/2100\n29/2/2100\n29/2/1900\n31/12/2099\n0815\n", {},
      YearDigits::kFour);
  EXPECT_EQ(run.screen, kName + Sex("Ann") + Give("Ann") + kDate4 + fourDigits + kDate4 +
                            fourDigits + kDate4 + yearMessage2099 + kDate4 + yearMessage2099 +
                            kDate4 + yearMessage2099 + kDate4 + yearMessage2099 + kDate4 + kTime);
  EXPECT_EQ((std::array<int, 3>{run.chart.DOB_DAY, run.chart.DOB_MONTH, run.chart.DOB_YEAR}),
            (std::array<int, 3>{31, 12, 199}));

  const struct {
    const char* date;
    int year;  // as the record keeps it, or 0 when refused
  } cases[] = {{"20/7/2005", 105}, {"1/1/1902", 2},  {"29/2/2000", 100}, {"29/2/2096", 196},
               {"20/7/1970", 70},  {"29/2/2001", 0}, {"29/2/1990", 0},   {"0070/1/1", 0}};
  for (const auto& c : cases) {
    const Entry one = Querent(std::string("Ann\nf\n") + c.date + "\n0815\n", {}, YearDigits::kFour);
    EXPECT_EQ(one.complete, c.year != 0) << c.date;
    if (c.year != 0) {
      EXPECT_EQ(one.chart.DOB_YEAR, c.year) << c.date;
    }
  }
  // Two digits keep their range: 1962 and 91 give the year message, and the line naming
  // --four-digit-years; with the original almanac, which ends in 1990, the message alone.
  const Entry two = Querent("Ann\nf\n1/1/1962\n1/1/91\n1/1/62\n0815\n");
  EXPECT_EQ(two.screen, kName + Sex("Ann") + Give("Ann") + kDate + kYearMessage + kFourDigitHint +
                            kDate + kYearMessage + kFourDigitHint + kDate + kTime);
  const Entry original =
      Querent("Ann\nf\n1/1/1962\n1/1/91\n1/1/62\n0815\n", {}, YearDigits::kTwoOriginal);
  EXPECT_EQ(original.screen, kName + Sex("Ann") + Give("Ann") + kDate + kYearMessage + kDate +
                                 kYearMessage + kDate + kTime);
  EXPECT_EQ(original.chart.DOB_YEAR, 62);
}

TEST(QuerentTest, AnAnswerIsTheWholeLine) {
  // A number with anything after it is refused with its prompt's message, never read as its
  // leading number with the rest left for the next prompt; an empty line is refused the same
  // way. The sex answer is the first word of its line, the rest of that line discarded.
  const Entry run = Querent(
      "Ann\n\nf 20/7/70\n"
      "20/7/70.\n20/7/70 0815\n\n20/7/70\n"
      "8:15\n12.5\n1215h\n\n0815 x\n0815\n");
  std::string expected = kName + Sex("Ann") + Sex("Ann") + Give("Ann");
  for (int refused = 0; refused < 3; ++refused) expected += kDate;
  expected += kDate;
  for (int refused = 0; refused < 5; ++refused) expected += kTime + std::string(kTimeMessage);
  expected += kTime;
  EXPECT_EQ(run.screen, expected);
  EXPECT_TRUE(run.complete);
  EXPECT_EQ(run.chart.QUERENT_SEX, 'f');
  EXPECT_EQ((std::array<int, 5>{run.chart.DOB_DAY, run.chart.DOB_MONTH, run.chart.DOB_YEAR,
                                run.chart.DOB_MIN, run.chart.DOB_HOUR}),
            (std::array<int, 5>{20, 7, 70, 815, 8}));
}

TEST(QuerentTest, OverlongAnswersAreCutToTheirBuffers) {
  const std::string longName(200, 'N');
  const Entry run = Querent(longName + "\n" + "f" + std::string(100, 'x') + "\n20/7/70\n0815\n");
  EXPECT_EQ(std::string(run.chart.LINE_BUFFER), std::string(81, 'N'));
  EXPECT_EQ(std::string(run.chart.QUERENT_NAME), std::string(81, 'N'));
  EXPECT_EQ(run.chart.QUERENT_SEX, 'f');
  EXPECT_EQ(run.chart.DOB_YEAR, 70);
}

// A name is kept as typed (in normal form C, bytes that are not UTF-8 as '?') beside its code
// page 437 form; a screen in UTF-8 is asked about the name as typed, one in CP437 as before.
TEST(QuerentTest, NamesInAnyScriptAreKeptAsTyped) {
  const struct {
    const char* line;
    const char* typed;
    const char* cp437;
  } cases[] = {
      {"王小明", "王小明", "???"},
      {"  Ölçek", "Ölçek", "\x99l\207ek"},
      {"O\u0308l\u00e7ek", "Ölçek", "\x99l\207ek"},  // a combining diaeresis, composed
      {"Αλέξανδρος", "Αλέξανδρος", "????\xE0?\xEB???"},
      {"Ann Lee", "Ann Lee", "Ann Lee"},
      {"x\xffy\xe7\x8e", "x?y?", "x?y?"},
  };
  for (const auto& c : cases) {
    const std::string answers = std::string(c.line) + "\nf\n20/7/70\n0815\n";
    const Entry utf8 = Querent(answers, {}, YearDigits::kTwo, Encoding::kUtf8);
    EXPECT_STREQ(utf8.chart.QUERENT_NAME_UTF8, c.typed) << c.line;
    EXPECT_STREQ(utf8.chart.QUERENT_NAME, c.cp437) << c.line;
    EXPECT_EQ(utf8.screen, kName + Sex(c.typed) + Give(c.typed) + kDate + kTime) << c.line;
    const Entry cp437 = Querent(answers);
    EXPECT_EQ(cp437.screen, kName + Sex(c.cp437) + Give(c.cp437) + kDate + kTime) << c.line;
  }
}

// The room of the name counts characters, however many bytes each takes in UTF-8.
TEST(QuerentTest, TheNameLimitCountsCharacters) {
  std::string wide;
  for (int i = 0; i < 90; ++i) wide += "明";
  const Entry run = Querent(wide + "\nf\n20/7/70\n0815\n");
  EXPECT_EQ(std::string(run.chart.QUERENT_NAME_UTF8), wide.substr(0, 81 * 3));
  EXPECT_EQ(std::string(run.chart.QUERENT_NAME), std::string(81, '?'));
  EXPECT_EQ(std::string(run.chart.LINE_BUFFER), std::string(81, '?'));
  EXPECT_EQ(run.chart.QUERENT_SEX, 'f');
  // Counted in the normal form: a letter typed with a combining accent is one character, and no
  // accent is cut off its letter.
  std::string decomposed;
  std::string composed;
  for (int i = 0; i < 90; ++i) decomposed += "e\u0301";
  for (int i = 0; i < 81; ++i) composed += "\u00e9";
  const Entry accents = Querent(decomposed + "\nf\n20/7/70\n0815\n");
  EXPECT_EQ(std::string(accents.chart.QUERENT_NAME_UTF8), composed);
  EXPECT_EQ(std::string(accents.chart.QUERENT_NAME), std::string(81, '\x82'));

  ChartRecord chart;
  SetQuerentName(chart, " " + wide);  // the blank is the line's, not the name's
  EXPECT_EQ(std::string(chart.QUERENT_NAME_UTF8), wide.substr(0, 80 * 3));
  EXPECT_EQ(std::string(chart.QUERENT_NAME), std::string(80, '?'));
}

TEST(QuerentTest, NoFieldKeepsAValueFromTheEarlierQuerent) {
  const Entry first = Querent("Ann\nf\n20/7/70\n0815\n");
  // A date in another form fills no field; it is asked again and all three come from the
  // answer that is accepted.
  const Entry second = Querent("Bob\nm\n5-3-62\n1/1/80\nnoon\n1200\n", first.chart);
  EXPECT_EQ(second.screen,
            kName + Sex("Bob") + Give("Bob") + kDate + kDate + kTime + kTimeMessage + kTime);
  EXPECT_EQ((std::array<int, 5>{second.chart.DOB_DAY, second.chart.DOB_MONTH, second.chart.DOB_YEAR,
                                second.chart.DOB_MIN, second.chart.DOB_HOUR}),
            (std::array<int, 5>{1, 1, 80, 1200, 12}));
}

TEST(QuerentTest, EndOfInputLeavesTheDetailsIncompleteWithAMessage) {
  const char* const inputs[] = {"",
                                "\n\n",
                                "Ann\n",
                                "Ann\nx\n",
                                "Ann\nf\n20/7",
                                "Ann\nf\n1/1/1\n",
                                "Ann\nf\n20/7/70\n",
                                "Ann\nf\n20/7/70\n2400\n"};
  const std::string stopping =
      "\n\nInput ended before the querent's details were complete - stopping.\n";
  for (const char* typed : inputs) {
    const Entry run = Querent(typed);
    EXPECT_FALSE(run.complete) << typed;
    ASSERT_GE(run.screen.size(), stopping.size()) << typed;
    EXPECT_EQ(run.screen.substr(run.screen.size() - stopping.size()), stopping) << typed;
  }
  EXPECT_TRUE(Querent("Ann\nf\n20/7/70\n0815\n").complete);
}

}  // namespace
}  // namespace horoscope
