// The readers of the querent's details that the command line and a table of births share:
// the sex and the date and time of birth read as leniently as the dialogue reads them, and
// refused with the option's wording otherwise.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "command/options.h"

namespace horoscope {
namespace {

// A sex is accepted when it is a non-empty beginning of "male" or "female", whatever its case, and
// comes back as a lower-case 'm' or 'f'. So "Ma" gives 'm', while "man" fails at its third letter
// and "males" runs past the end of the word. A leading blank is refused too, as nothing is
// trimmed.
TEST(DetailsTest, TheSexIsMOrFOrABeginningOfMaleOrFemaleInAnyCase) {
  const struct {
    const char* given;
    char sex;  // 0 when refused
  } cases[] = {{"m", 'm'}, {"M", 'm'},  {"male", 'm'},   {"MALE", 'm'}, {"Ma", 'm'},
               {"f", 'f'}, {"F", 'f'},  {"female", 'f'}, {"Fem", 'f'},  {"FeMaLe", 'f'},
               {"", 0},    {"x", 0},    {"mf", 0},       {"males", 0},  {"females", 0},
               {" f", 0},  {"fish", 0}, {"man", 0},      {"w", 0}};
  for (const auto& c : cases) {
    const common::Result<char, std::string> sex = ReadSex(c.given);
    if (c.sex == 0) {
      // The ASSERT leaves the test at the first wrong row, so error() is only read from a result
      // that holds one.
      ASSERT_FALSE(sex) << c.given;
      EXPECT_EQ(sex.error(), "--sex takes m or f");
    } else {
      ASSERT_TRUE(sex) << c.given;
      EXPECT_EQ(*sex, c.sex) << c.given;
    }
  }
}

TEST(DetailsTest, TheBirthWithABlankForTheTWithSecondsAndWithoutLeadingZeros) {
  using Fields = std::array<int, 6>;
  // Seconds left out read as 0, and month, day, hour, minute and second may each have one digit.
  // 29 February passes for 2000, a leap year; the refused table has the same day in 1970.
  const struct {
    const char* given;
    Fields at;
  } read[] = {
      {"1970-07-20T08:15", {1970, 7, 20, 8, 15, 0}},
      {"1970-07-20 08:15", {1970, 7, 20, 8, 15, 0}},
      {"1970-7-20T8:15", {1970, 7, 20, 8, 15, 0}},
      {"1970-07-20T08:15:30", {1970, 7, 20, 8, 15, 30}},
      {"1970-7-2 8:5:9", {1970, 7, 2, 8, 5, 9}},
      {"1902-01-01T00:00:00", {1902, 1, 1, 0, 0, 0}},
      {"2099-12-31 23:59:59", {2099, 12, 31, 23, 59, 59}},
      {"2000-2-29 0:00", {2000, 2, 29, 0, 0, 0}},
  };
  for (const auto& c : read) {
    const common::Result<BornAt, std::string> born = ReadBorn(c.given);
    ASSERT_TRUE(born) << c.given << ": " << born.error();
    // The parentheses around Fields{...} are needed: without them the preprocessor would split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ((Fields{born->year, born->month, born->day, born->hour, born->minute, born->second}),
              c.at)
        << c.given;
  }
  // This one message answers every value of the wrong shape, such as a two-digit year, a
  // three-digit month or a stray blank; a well-shaped value with a number out of range gets a
  // message about that number instead.
  const std::string form =
      "--born takes the date and time of birth as YYYY-MM-DDTHH:MM (1970-07-20T08:15)";
  const struct {
    const char* given;
    std::string reason;
  } refused[] = {
      {"1970-07-20", form},
      {"1970-07-20  08:15", form},
      {"1970-07-20t08:15", form},
      {"1970-07-20T08:15:", form},
      {"1970-07-20T08:15:00:00", form},
      {"1970-07-20T08", form},
      {"1970-007-20T08:15", form},
      {"1970-07-200T08:15", form},
      {"19700-07-20T08:15", form},
      {"70-07-20T08:15", form},
      {" 1970-07-20T08:15", form},
      {"1970-07-20T08:15 ", form},
      {"1970-07-20T-8:15", form},
      {"1970-07-20T08:15:60", "--born: the seconds are 00-59"},
      {"1970-07-20T24:00", "--born: the time is hours 00-23 and minutes 00-59"},
      {"1970-07-20T23:60", "--born: the time is hours 00-23 and minutes 00-59"},
      {"1970-0-20T08:15", "--born: there is no month 0"},
      {"1970-13-20T08:15", "--born: there is no month 13"},
      {"1970-2-29 08:15", "--born: month 2 of 1970 has no day 29"},
      {"1970-4-0 08:15", "--born: month 4 of 1970 has no day 0"},
      {"1901-12-31T23:59", "--born: the years served are 1902 to 2099"},
      {"2100-01-01T00:00", "--born: the years served are 1902 to 2099"},
  };
  for (const auto& c : refused) {
    const common::Result<BornAt, std::string> born = ReadBorn(c.given);
    ASSERT_FALSE(born) << c.given;
    EXPECT_EQ(born.error(), c.reason) << c.given;
  }
}

TEST(DetailsTest, AValueQuotedInARefusalIsCut) {
  // The value is 201 characters long, and the message quotes its first 80, a 1 and 79 zeros,
  // followed by "...".
  const std::string longitude = "1" + std::string(200, '0');
  const common::Result<double, std::string> degrees = ReadLongitude(longitude);
  ASSERT_FALSE(degrees);
  EXPECT_EQ(degrees.error(), "--longitude " + longitude.substr(0, 80) +
                                 "...: not a longitude (degrees from -180 to 180, east positive, "
                                 "or followed by E or W)");
  EXPECT_EQ(*ReadLongitude("74.006W"), -74.006);
  EXPECT_EQ(*ReadLongitude("+91.1"), 91.1);
  // A sign and a letter may not be combined: W alone already makes the degrees negative, as
  // 74.006W gives -74.006.
  EXPECT_FALSE(ReadLongitude("-74W"));
}

}  // namespace
}  // namespace horoscope
