/*
 * Checks the animal sentences, the sign text of the year animal and the compatibility chart. The
 * functions under test take two streams: one for the report and a second, the screen, for messages
 * about an unknown case or a file that cannot be found. Tests compare both, so a message that
 * strays into the report, or an unexpected one on the screen, fails.
 */
#include "report/sign.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/charts.h"
#include "testing/fixture_data.h"
#include "report/compat.h"

namespace fs = std::filesystem;
using horoscope::MemoryStream;

namespace {

class SignTest : public FixtureDataTest {
 protected:
  SignTest() : FixtureDataTest("hsign") {}
  // Each call gets a fresh report stream, so several cases can be compared in one test, while the
  // screen keeps collecting across calls.
  std::string Cases(horoscope::ChartRecord chart) {
    MemoryStream out;
    horoscope::ANIMAL_CASES(out, chart, screen);
    return out.Text();
  }
  // GoogleTest builds a new fixture object for each test, so this starts empty every time.
  MemoryStream screen;
};

// The case letter is stored as given and not derived from the animals, so callers must pass a pair
// that agrees: '0' for different day and month animals, 'a' for all three alike, 'b' for month and
// day, 'd' for year and day, 'm' for year and month. Animals count from 0, the Rat, to 11, the
// Pig.
horoscope::ChartRecord Animals(char animalCase, int year, int month, int day) {
  horoscope::ChartRecord chart = testing_charts::Ann();
  testing_charts::SetName(chart, "N");
  chart.ANIMAL_CASE = animalCase;
  chart.YEAR_ANIMAL = static_cast<int16_t>(year);
  chart.MONTH_ANIMAL = static_cast<int16_t>(month);
  chart.DAY_ANIMAL = static_cast<int16_t>(day);
  return chart;
}

TEST_F(SignTest, DayRatMonthOx) {
  EXPECT_EQ(Cases(Animals('0', 10, 1, 0)),
            "\nN was born on the day of the Rat, and so will be  \n"
            "more spontaneous but not so reliable. \n"
            "\nBeing born in the month of the Ox is likely to make \n"
            "N more dependable but less of a romantic. \n");
  EXPECT_EQ(screen.Text(), "");
}

TEST_F(SignTest, AnnsAnimals) {
  EXPECT_EQ(Cases(testing_charts::Ann()),
            "\nAnn was born on the day of the Dragon, and so will \n"
            "be  more imaginative but also wilder. \n"
            "\nBeing born in the month of the Snake is likely to \n"
            "make Ann more academic or possibly, more devious. \n");
}

// A shared animal gets one joint sentence, and the animal left over gets its own. With 'd' and 9,
// 2, 9 the Cock covers year and day, then the Tiger follows for the month. In case 'b' the
// differing year animal, 3, is not mentioned, so the text equals that of case 'a'.
TEST_F(SignTest, CoincidingAnimals) {
  // All three the same, or month and day: one paragraph, starting with a blank.
  const std::string monthAndDay =
      "\n Being born in the month and also day of the Monkey \n"
      "is likely to make N very much more of a practical \n"
      "joker. \n";
  EXPECT_EQ(Cases(Animals('a', 8, 8, 8)), monthAndDay);
  EXPECT_EQ(Cases(Animals('b', 3, 8, 8)), monthAndDay);
  EXPECT_EQ(Cases(Animals('d', 9, 2, 9)),
            "\nBeing born in the year and day of the Cock is likely \n"
            "to make N very much more perfectionist and blunter. \n"
            "\nBeing born in the month of the Tiger is likely to \n"
            "make N more adventurous and less tactful. \n");
  EXPECT_EQ(Cases(Animals('m', 11, 11, 7)),
            "\nBeing born in the year and month of the Pig is \n"
            "likely to make N very much more hard-working but \n"
            "gullible.\n"
            "\nN was born on the day of the Sheep, and so will be  \n"
            "more diplomatic but slightly complacent. \n");
  EXPECT_EQ(screen.Text(), "");
}

TEST_F(SignTest, UnknownCaseIsAFoulUpOnTheScreenOnly) {
  EXPECT_EQ(Cases(Animals('x', 1, 2, 3)), "");
  EXPECT_EQ(screen.Text(), "\nWe have a foul-up in the works.\n");
}

TEST_F(SignTest, SignTextOfTheYearAnimal) {
  MemoryStream out;
  horoscope::SIGNPR(out, testing_charts::Ann(), screen);
  EXPECT_EQ(out.Text(), "\n\n\n\nTHE DOG\n\tA fixture sign text,\n  kept as it is laid out.\n");
  EXPECT_EQ(screen.Text(), "");
}

// SIGNPR writes its four line feeds even when the file cannot be found, and only the year animal
// picks the file: 11 gives Pig.SGN.
TEST_F(SignTest, MissingSignTextLeavesItsLineFeeds) {
  MemoryStream out;
  horoscope::SIGNPR(out, Animals('0', 11, 1, 2), screen);
  EXPECT_EQ(out.Text(), "\n\n\n\n");
  EXPECT_EQ(screen.Text(), "Unable to find file \"Pig.SGN\" - Cannot display info\n");
}

TEST_F(SignTest, CompatibilityChartBySexAndAnimal) {
  MemoryStream out;
  horoscope::COMPAT(out, 'f', 4, screen);
  EXPECT_EQ(out.Text(), "Chart for a woman born in a Dragon year\n");
  out.Reset();
  horoscope::COMPAT(out, 'm', 4, screen);
  EXPECT_EQ(out.Text(), "Chart for a man born in a Dragon year");
  out.Reset();
  horoscope::COMPAT(out, 'm', 0, screen);
  EXPECT_EQ(out.Text(), "");
  // The file name is the sex letter followed by the animal name, so 'm' and 0 give mRat.CHT. As
  // the screen was never reset, this also proves that the two earlier calls wrote nothing there.
  EXPECT_EQ(screen.Text(), "Unable to find file \"mRat.CHT\" - Cannot display info\n");
}

}  // namespace
