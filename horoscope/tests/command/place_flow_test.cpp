// The place of birth through the real program: the chart cast for the true solar time of the
// place, the paragraph of the birth data on the screen, in the page files and the printout, the
// dialogue's place question and its refusals, and the command line's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command/options.h"
#include "place/tz_database.h"
#include "run_program.h"

namespace {

using flow_test::RunHoroscope;
using flow_test::Screens;

// Passed in the environment of the runs whose paragraphs or lists of cities are compared, because
// the coordinates and populations expected below depend on the data read.
const std::string kData = "HOROSCOPE_DATA=" HOROSCOPE_TESTING_DATA;

// The birth-data screen of a quick-flow run (the third screen).
std::string BirthScreen(const std::vector<std::string>& args, const std::string& answers) {
  flow_test::TempDir dir("place");
  const flow_test::Run run = RunHoroscope(args, answers + "kkkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> screens = Screens(run.out);
  // A run with fewer than three screens gives an empty string here, so a caller's comparison with
  // the expected text fails instead of reading past the end.
  return screens.size() > 2 ? screens[2] : std::string();
}

// What follows the born line: the animals' sentence and the pillars.
std::string AfterBornLine(const std::string& screen, size_t paragraphLines) {
  // The mark is seven characters long, so adding 6 lands on its newline. Each turn of the loop
  // then moves to the end of the next line: with 4 the four lines of a place's paragraph are
  // skipped, with 0 the text right after the born line is returned. Running out of lines gives an
  // empty string.
  size_t at = screen.find(" Hours\n");
  if (at != std::string::npos) at += 6;
  for (size_t i = 0; i < paragraphLines && at != std::string::npos; ++i) {
    at = screen.find('\n', at + 1);
  }
  return at == std::string::npos ? std::string() : screen.substr(at + 1);
}

TEST(PlaceFlow, TheChartIsTheOneOfTheTrueSolarTime) {
  // 08:15 Beijing time in Lhasa is 06:08 by its sun, in the double hour of 5 to 7: the chart
  // is the one of 06:08 typed without a place, the hour pillar moved back one double hour.
  const std::string lhasa = BirthScreen({"--place", "Lhasa"}, "Ann\nf\n20/1/80\n0815\n");
  // The sun gains four minutes for each degree. Lhasa at 91.10 E lies 28.9 degrees west of 120 E,
  // the meridian of UTC+08:00, which takes about 1:55:36 off 08:15 and leaves 06:19:24. The
  // equation of time, near minus eleven minutes in late January, brings it to 06:08:41.
  const std::string expected =
      "\n\n\nAnn was born 20/1/1980 at 0815 Hours\n"
      "in Lhasa, China (29.65 N, 91.10 E), by clocks at UTC+08:00 \n"
      "(standard time, CST, in the zone Asia/Shanghai). The true solar \n"
      "time there was 06:08:41 on 20/1/1980, and the chart is cast for \n"
      "it.\n"
      "\nAnn was born in the year of the Sheep on the day \n"
      "of the Hare in the month of the Pig.\n"
      "\nThe date according to the Chinese calendar determines\n"
      "Ann's four pillars of fate:\n"
      "\n                 Hour    Day     Month      Year  "
      "\nDate               3       3       12     Earth-Sheep ";
  EXPECT_EQ(lhasa.substr(0, expected.size()), expected);
  const std::string bySun = BirthScreen({}, "Ann\nf\n20/1/80\n0608\n");
  // The paragraph of the place has four lines and the run without a place has none, hence the 4
  // and the 0.
  EXPECT_EQ(AfterBornLine(lhasa, 4), AfterBornLine(bySun, 0));
  // Shows that the equality above says something: the chart of 08:15 without a place is a
  // different one.
  EXPECT_NE(AfterBornLine(lhasa, 4), AfterBornLine(BirthScreen({}, "Ann\nf\n20/1/80\n0815\n"), 0));
  // Shanghai and Harbin, at the same clock time, keep the double hour of 7 to 9.
  for (const char* city : {"Shanghai", "Harbin"}) {
    // Both cities lie a few degrees east of 120 E, so the sun's time differs from 08:15 by well
    // under an hour and the double hour stands.
    EXPECT_EQ(AfterBornLine(BirthScreen({"--place", city}, "Ann\nf\n20/1/80\n0815\n"), 4),
              AfterBornLine(BirthScreen({}, "Ann\nf\n20/1/80\n0815\n"), 0))
        << city;
  }
}

TEST(PlaceFlow, TheParagraphNamesSummerTimeAndAClockTimeThatCameTwice) {
  const struct {
    std::vector<std::string> args;
    std::string answers;
    std::string paragraph;
  } cases[] = {
      {{"--place", "Beijing"},
       "Ann\nf\n1/7/88\n0815\n",
       "in Beijing, China (39.91 N, 116.40 E), by clocks at UTC+09:00 \n"
       "(summer time, CDT, in the zone Asia/Shanghai). The true solar \n"
       "time there was 06:56:50 on 1/7/1988, and the chart is cast for \n"
       "it.\n"},
      {{"--place=London, England"},
       "Ann\nf\n15/6/41\n1200\n",
       "in London, United Kingdom (51.51 N, 0.13 W), by clocks at \n"
       "UTC+02:00 (double summer time, BDST, in the zone Europe/London). \n"
       "The true solar time there was 09:59:16 on 15/6/1941, and the \n"
       "chart is cast for it.\n"},
      {{"--place", "New York"},
       "Ann\nf\n25/10/70\n0130\n",
       "in New York, United States (40.71 N, 74.01 W), by clocks at \n"
       "UTC-04:00 (summer time, EDT, in the zone America/New_York). The \n"
       "clocks showed 0130 twice that night; the first of the two is \n"
       "taken. The true solar time there was 00:49:48 on 25/10/1970, and \n"
       "the chart is cast for it.\n"},
      {{"--place", "New York"},
       "Ann\nf\n20/1/70\n0815\n",
       "in New York, United States (40.71 N, 74.01 W), by clocks at \n"
       "UTC-05:00 (standard time, EST, in the zone America/New_York). \n"
       "The true solar time there was 08:07:56 on 20/1/1970, and the \n"
       "chart is cast for it.\n"},
      // Summer time in 2050, by the rule New York's zone file closes with, with
      // --four-digit-years.
      {{"--place", "New York", "--four-digit-years"},
       "Ann\nf\n1/7/2050\n1200\n",
       "in New York, United States (40.71 N, 74.01 W), by clocks at \n"
       "UTC-04:00 (summer time, EDT, in the zone America/New_York). The \n"
       "true solar time there was 10:59:56 on 1/7/2050, and the chart is \n"
       "cast for it.\n"},
      // Many in Urumqi keep Beijing's clock; its sun is then more than two hours behind.
      {{"--place", "Urumqi", "--zone", "Asia/Shanghai"},
       "Ann\nf\n25/10/70\n0130\n",
       "in \x9Ar\x81mqi, China (43.80 N, 87.60 E), by clocks at UTC+08:00 \n"
       "(standard time, CST, in the zone Asia/Shanghai). The true solar \n"
       "time there was 23:36:10 on 24/10/1970, and the chart is cast for \n"
       "it.\n"},
      {{"--place", "Urumqi"},
       "Ann\nf\n25/10/70\n0130\n",
       "in \x9Ar\x81mqi, China (43.80 N, 87.60 E), by clocks at UTC+06:00 \n"
       "(standard time, in the zone Asia/Urumqi). The true solar time \n"
       "there was 01:36:10 on 25/10/1970, and the chart is cast for it.\n"},
      {{"--longitude", "74W", "--zone", "America/New_York"},
       "Ann\nf\n15/6/41\n1200\n",
       "in a place at 74.00 W, by clocks at UTC-04:00 (summer time, EDT, \n"
       "in the zone America/New_York). The true solar time there was \n"
       "11:03:43 on 15/6/1941, and the chart is cast for it.\n"},
  };
  for (const auto& c : cases) {
    const std::string screen = BirthScreen(c.args, c.answers);
    const size_t start = screen.find(" Hours\n");
    ASSERT_NE(start, std::string::npos) << c.args[0];
    const std::string paragraph = screen.substr(start + 7, c.paragraph.size());
    // The screen shows code page 437 as UTF-8.
    std::string expected;
    for (unsigned char ch : c.paragraph) {
      expected += ch == 0x9A ? "\xC3\x9C" : ch == 0x81 ? "\xC3\xBC" : std::string(1, ch);
    }
    EXPECT_EQ(paragraph, expected.substr(0, paragraph.size()));
    EXPECT_EQ(screen.substr(start + 7 + expected.size(), 2), "\nA") << expected;
  }
}

TEST(PlaceFlow, TheDialogueAsksForThePlaceUntilItIsOneCity) {
  flow_test::TempDir dir("askplace");
  // Unknown, empty, known elsewhere, then a name eight cities bear alike: the third chosen by
  // its number, after a number past the list and none.
  const flow_test::Run run =
      RunHoroscope({"--ask-place"},
                   "Ann\nf\n20/7/70\n0815\nNarnia\n\nBeijing, Japan\nSpringfield\n9\n0\n3\nkkkkk",
                   dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  const std::string which = "Which one? Its number (Enter for 1), or the name with its region: ";
  const std::string dialogue =
      "\nTime of birth (24 hour clock - hhmm): "
      "\nPlace of birth (city, country): "
      "\nNo place called \"Narnia\" is known; please try again.\n"
      "\nPlace of birth (city, country): "
      "\nPlace of birth (city, country): "
      "\nNo place called \"Beijing, Japan\" is known: Beijing is in China.\n"
      "Please try again.\n"
      "\nPlace of birth (city, country): "
      "\n\"Springfield\" is the name of 8 places:\n"
      "   1  Springfield, Missouri, United States (166,810)\n"
      "   2  Springfield, Massachusetts, United States (154,341)\n"
      "   3  Springfield, Illinois, United States (116,565)\n"
      "   4  Springfield, Oregon, United States (60,870)\n"
      "   5  Springfield, Ohio, United States (59,680)\n"
      "   6  Springfield, Virginia, United States (30,484)\n"
      "   7  Springfield, Pennsylvania, United States (23,363)\n"
      "   8  Springfield, Tennessee, United States (16,808)\n" +
      which + which + which + "\nDate of birth in days past 1 Jan 1900 is 25769\n";
  EXPECT_NE(run.out.find(dialogue), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Hours\nin Springfield, United States (39.80 N, 89.64 W), by clocks at \n"
                         "UTC-05:00 (summer time, CDT"),
            std::string::npos)
      << run.out;
  // Input that ends at the question, or at the choice, ends the program as during the
  // querent's details.
  for (const char* answers :
       {"Ann\nf\n20/7/70\n0815\nNarnia\n", "Ann\nf\n20/7/70\n0815\nSpringfield\n"}) {
    const flow_test::Run ended = RunHoroscope({"--ask-place"}, answers, dir.path(), {kData});
    EXPECT_EQ(ended.status, 1) << answers;
  }
}

TEST(PlaceFlow, TheDialoguesChoiceTakesTheFirstOnEnterAndANameAsAnAnswer) {
  const struct {
    std::string answers;  // after the time of birth
    std::string place;    // the start of the paragraph
  } cases[] = {
      {"Kansas City\n\n", "in Kansas City, United States (39.10 N, 94.58 W)"},
      {"Kansas City\n2\n", "in Kansas City, United States (39.11 N, 94.63 W)"},
      // A name answers the choice as it answers the question, and is itself asked about.
      {"Kansas City\nLondon, Ontario\n", "in London, Canada (42.98 N, 81.23 W)"},
      {"Kansas City\nSpringfield\n8\n", "in Springfield, United States (36.51 N, 86.89 W)"},
  };
  for (const auto& c : cases) {
    flow_test::TempDir dir("choice");
    const flow_test::Run run = RunHoroscope(
        {"--ask-place"}, "Ann\nf\n20/7/70\n0815\n" + c.answers + "kkkkk", dir.path(), {kData});
    EXPECT_EQ(run.status, 0) << c.answers;
    EXPECT_NE(run.out.find("Hours\n" + c.place), std::string::npos) << c.answers << run.out;
  }
}

TEST(PlaceFlow, TheDialogueShowsTheOthersOfANameItTakes) {
  const struct {
    std::string typed;
    std::string shown;
  } cases[] = {
      {"London",
       "\nThat is London, England, United Kingdom (8,961,989).\n"
       "Also of that name:\n"
       "  London, Ontario, Canada (346,765)\n"
       "\nDate of birth"},
      // Three others, all named; five, three and how many more.
      {"Dublin",
       "\nThat is Dublin, Leinster, Ireland (1,024,027).\n"
       "Also of that name:\n"
       "  Dublin, California, United States (57,721)\n"
       "  Dublin, Ohio, United States (45,098)\n"
       "  Dublin, Georgia, United States (16,197)\n"
       "\nDate of birth"},
      {"Santiago",
       "\nThat is Santiago, Santiago Metropolitan, Chile (4,837,295).\n"
       "Also of that name:\n"
       "  Santiago, Cagayan Valley, Philippines (108,414)\n"
       "  Santiago, Cusco, Peru (64,075)\n"
       "  Santiago, Rio Grande do Sul, Brazil (46,611)\n"
       "  and 2 more\n"
       "\nDate of birth"},
      // A zone's city, whose population is not known, above a namesake abroad.
      {"Macau",
       "\nThat is Macao, Macao SAR China.\n"
       "Also of that name:\n"
       "  Macau, Rio Grande do Norte, Brazil (18,070)\n"
       "\nDate of birth"},
  };
  for (const auto& c : cases) {
    flow_test::TempDir dir("taken");
    const flow_test::Run run = RunHoroscope(
        {"--ask-place"}, "Ann\nf\n20/7/70\n0815\n" + c.typed + "\nkkkkk", dir.path(), {kData});
    EXPECT_EQ(run.status, 0) << c.typed;
    EXPECT_NE(run.out.find("\nPlace of birth (city, country): " + c.shown), std::string::npos)
        << c.typed << run.out;
  }
}

TEST(PlaceFlow, AClockTimeTheClocksSkippedIsAskedAgain) {
  flow_test::TempDir dir("gap");
  const flow_test::Run run = RunHoroscope(
      {"--place", "New York"}, "Ann\nf\n26/4/70\n0230\n0330\nkkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\nTime of birth (24 hour clock - hhmm): "
                         "\nThat night the clocks of America/New_York\n"
                         "went forward from 02:00 to 03:00: 0230 never showed there.\n"
                         "Please give the time again.\n"
                         "\nTime of birth (24 hour clock - hhmm): "
                         "\nDate of birth in days past 1 Jan 1900 is 25684\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Ann was born 26/4/1970 at 0330 Hours\n"), std::string::npos);
  // In 2050, past the last change New York's zone file lists, by the rule it closes with.
  const flow_test::Run later =
      RunHoroscope({"--place", "New York", "--four-digit-years"},
                   "Ann\nf\n13/3/2050\n0230\n0300\nkkkkk", dir.path(), {kData});
  EXPECT_EQ(later.status, 0);
  EXPECT_NE(later.out.find("\nThat night the clocks of America/New_York\n"
                           "went forward from 02:00 to 03:00: 0230 never showed there.\n"),
            std::string::npos)
      << later.out;
  EXPECT_NE(later.out.find("Ann was born 13/3/2050 at 0300 Hours\n"
                           "in New York, United States (40.71 N, 74.01 W), by clocks at \n"
                           "UTC-04:00 (summer time, EDT"),
            std::string::npos)
      << later.out;
}

TEST(PlaceFlow, TheMenuFilesAndPrintsThePlaceAndNAsksItAgain) {
  flow_test::TempDir dir("placemenu");
  // The order of the commands matters: F files Ann's pages before N replaces her with Bob, whose
  // name stands on the line of the command. Page 1 therefore holds the summer time in Beijing,
  // while D afterwards shows Lhasa.
  const flow_test::Run run =
      RunHoroscope({"--menu", "--ask-place", "--print", "out.txt"},
                   "Ann\nf\n1/7/88\n0815\nBeijing\nf\nn Bob\nm\n20/1/80\n0815\nLhasa\nd\nq\n",
                   dir.path(), {kData});
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string page1 = flow_test::Slurp(dir.path() / "page1.tmp");
  EXPECT_NE(page1.find("Ann was born 1/7/1988 at 0815 Hours\n"
                       "in Beijing, China (39.91 N, 116.40 E), by clocks at UTC+09:00 \n"),
            std::string::npos)
      << page1;
  // Goes through the file line by line and takes a last line without a newline as well. The length
  // is counted in bytes, which equals the columns because this page is in code page 437.
  for (size_t start = 0, end; start < page1.size(); start = end + 1) {
    end = page1.find('\n', start);
    if (end == std::string::npos) end = page1.size();
    EXPECT_LE(end - start, 80u) << page1.substr(start, end - start);
  }
  // N asked for the place again, and D shows Bob's.
  EXPECT_NE(run.out.find("Bob was born 20/1/1980 at 0815 Hours\nin Lhasa, China"),
            std::string::npos);
}

TEST(PlaceFlow, ANameOutsideCodePage437IsShownAsSpeltAndFiledInPlainLetters) {
  flow_test::TempDir dir("placename");
  const flow_test::Run run =
      RunHoroscope({"--menu", "--print", "NUL", "--place", "Nawabganj, Bangladesh"},
                   "Ann\nf\n1/7/88\n0815\nd\nf\nq\n", dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  // The screen shows UTF-8, the name as GeoNames spells it.
  EXPECT_NE(run.out.find("Hours\nin Naw\xC4\x81"
                         "bganj, Bangladesh (24.59 N, 88.27 E), by clocks at \n"
                         "UTC+06:00 (standard time, in the zone Asia/Dhaka)."),
            std::string::npos)
      << run.out;
  // A page file in code page 437 has the plain letter; in UTF-8 the name as spelt.
  EXPECT_NE(flow_test::Slurp(dir.path() / "page1.tmp")
                .find("Hours\nin Nawabganj, Bangladesh (24.59 N, 88.27 E), by clocks at \n"),
            std::string::npos);
  // This run files into the same directory and replaces page1.tmp, so the page of the first run
  // had to be read before it.
  const flow_test::Run utf8 = RunHoroscope(
      {"--menu", "--print", "NUL", "--encoding", "utf-8", "--place", "Nawabganj, Bangladesh"},
      "Ann\nf\n1/7/88\n0815\nf\nq\n", dir.path(), {kData});
  EXPECT_EQ(utf8.status, 0);
  EXPECT_NE(flow_test::Slurp(dir.path() / "page1.tmp")
                .find("Hours\nin Naw\xC4\x81"
                      "bganj, Bangladesh (24.59 N, 88.27 E), by clocks at \n"),
            std::string::npos);
}

TEST(PlaceFlow, ThePrintoutHasTheParagraph) {
  flow_test::TempDir dir("placeprint");
  const flow_test::Run run = RunHoroscope({"--place", "Lhasa", "--print", "ann.txt"},
                                          "Ann\nf\n20/1/80\n0815\nkkkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 0);
  // The printout ends its lines with a carriage return and a newline, unlike the screens and page
  // files above, so the paragraph is matched with both.
  EXPECT_NE(flow_test::Slurp(dir.path() / "ann.txt")
                .find("Ann was born 20/1/1980 at 0815 Hours\r\n"
                      "in Lhasa, China (29.65 N, 91.10 E), by clocks at UTC+08:00 \r\n"),
            std::string::npos);
}

TEST(PlaceFlow, ACommandLinePlaceThatIsNotOneCityIsRefused) {
  flow_test::TempDir dir("placeargs");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--place", "Kansas City"},
       "horoscope: --place Kansas City: 2 places have that name; add the region or the country "
       "after a comma:\n"
       "  Kansas City, Missouri, United States (475,378)\n"
       "  Kansas City, Kansas, United States (151,306)\n"},
      // A zone's city and a namesake of its own country are alike; each has a region to be
      // named by.
      {{"--place", "Hovd"},
       "horoscope: --place Hovd: 2 places have that name; add the region or the country "
       "after a comma:\n"
       "  Hovd, Hovd Province, Mongolia\n"
       "  Hovd, \xC3\x96v\xC3\xB6rhangay, Mongolia (27,924)\n"},
      {{"--place", "Narnia"},
       "horoscope: --place Narnia: no place of that name is known; give a city, with its region "
       "or country after a comma, or give --longitude and --zone\n"},
      {{"--place", "Beijing, Japan"},
       "horoscope: --place Beijing, Japan: no place of that name is known there; Beijing is in "
       "China\n"},
      {{"--place", "Portland, Ohio"},
       "horoscope: --place Portland, Ohio: no place of that name is known there; Portland is in "
       "Oregon, State of Maine and Texas, United States\n"},
      {{"--place", "London, Japan"},
       "horoscope: --place London, Japan: no place of that name is known there; London is in "
       "United Kingdom and Canada\n"},
      // Where the cities of a name are called alike in English, by that name; where not, by the
      // name as typed: Padua is Padova's name in other languages.
      {{"--place", "Padua, Japan"},
       "horoscope: --place Padua, Japan: no place of that name is known there; Padua is in "
       "Italy and Colombia\n"},
      {{"--place", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, Japan"},
       "horoscope: --place \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, Japan: no "
       "place of that name is known there; Moscow is in Russia and United States\n"},
      {{"--place", "Springfield, Canada"},
       "horoscope: --place Springfield, Canada: no place of that name is known there; "
       "Springfield is in Missouri, Massachusetts, Illinois, Oregon and 4 other regions, United "
       "States\n"},
      {{"--place", "Lhasa", "--zone", "Asia/Atlantis"},
       "horoscope: --zone Asia/Atlantis: not a time zone of the system's tz database (names "
       "such as Asia/Shanghai or America/New_York)\n"},
      {{"--longitude", "91", "--zone", "../../etc/passwd"},
       "horoscope: --zone ../../etc/passwd: not a time zone of the system's tz database (names "
       "such as Asia/Shanghai or America/New_York)\n"},
      {{"--longitude", "91", "--zone", "Factory"},
       "horoscope: --zone Factory: not a time zone of the system's tz database (names "
       "such as Asia/Shanghai or America/New_York)\n"},
  };
  for (const auto& c : cases) {
    const flow_test::Run run = RunHoroscope(c.args, "Ann\nf\n20/1/80\n0815\n", dir.path(), {kData});
    EXPECT_EQ(run.status, 64) << c.args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  // Options that cannot go together, or lack their companion, as any other command-line fault.
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } wrong[] = {
      {{"--longitude", "91.1"},
       "--longitude needs --zone, the time zone the clock time of the birth was in"},
      {{"--zone", "Asia/Shanghai"}, "--zone needs a place: --place, --ask-place or --longitude"},
      {{"--place", "Lhasa", "--ask-place"},
       "--place, --ask-place and --longitude each give the place: only one of them"},
      {{"--longitude", "181", "--zone", "Etc/UTC"},
       "--longitude 181: not a longitude (degrees from -180 to 180, east positive, or followed "
       "by E or W)"},
      {{"--longitude", "-74W", "--zone", "Etc/UTC"},
       "--longitude -74W: not a longitude (degrees from -180 to 180, east positive, or followed "
       "by E or W)"},
      {{"--place"}, "option --place needs the name of a place"},
      {{"--zone="}, "option --zone needs a time zone such as Asia/Shanghai"},
      {{"--placed"}, "unknown option --placed"},
  };
  for (const auto& c : wrong) {
    const flow_test::Run run = RunHoroscope(c.args, "", dir.path());
    EXPECT_EQ(run.status, 64) << c.reason;
    EXPECT_EQ(run.err, "horoscope: " + c.reason + "\n" + horoscope::Synopsis("horoscope") +
                           "Try 'horoscope --help' for more information.\n");
  }
}

// A name far the most populous city bears is that city, and the others are named on the
// error output, one line, with how to choose one; the run goes on.
TEST(PlaceFlow, ACommandLinePlaceTakenAmongOthersNamesThem) {
  flow_test::TempDir dir("placenote");
  const struct {
    std::string place;
    std::string err;
    std::string paragraph;
  } cases[] = {
      {"London",
       "horoscope: --place London is London, England, United Kingdom (8,961,989); also of that "
       "name: London, Ontario, Canada (346,765); for another, add its region or country after a "
       "comma, as --place \"London, Ontario\"\n",
       "in London, United Kingdom (51.51 N, 0.13 W)"},
      {"Santiago",
       "horoscope: --place Santiago is Santiago, Santiago Metropolitan, Chile (4,837,295); also "
       "of that name: Santiago, Cagayan Valley, Philippines (108,414), Santiago, Cusco, Peru "
       "(64,075), Santiago, Rio Grande do Sul, Brazil (46,611) and 2 more; for another, add its "
       "region or country after a comma, as --place \"Santiago, Cagayan Valley\"\n",
       "in Santiago, Chile (33.46 S, 70.65 W)"},
      {"Stanley",
       "horoscope: --place Stanley is Stanley, Falkland Islands; also of that name: Stanley, "
       "England, United Kingdom (21,938); for another, add its region or country after a comma, "
       "as --place \"Stanley, England\"\n",
       "in Stanley, Falkland Islands (51.70 S, 57.85 W)"},
      // The tz database's Matamoros, which GeoNames calls Heroica Matamoros.
      {"Matamoros",
       "horoscope: --place Matamoros is Heroica Matamoros, Tamaulipas, Mexico (449,815); also of "
       "that name: Matamoros, Coahuila, Mexico (52,233); for another, add its region or country "
       "after a comma, as --place \"Matamoros, Coahuila\"\n",
       "in Heroica Matamoros, Mexico (25.88 N, 97.50 W)"},
      {"Hovd, Hovd Province", "", "in Hovd, Mongolia (48.02 N, 91.65 E)"},
      // A station of Antarctica, where no one lives for good, is named as another.
      {"Davis",
       "horoscope: --place Davis is Davis, California, United States (67,666); also of that "
       "name: Davis, Antarctica (0); for another, add its region or country after a comma, as "
       "--place \"Davis, Antarctica\"\n",
       "in Davis, United States (38.54 N, 121.74 W)"},
      // Named as other languages name it.
      {"Padua",
       "horoscope: --place Padua is Padova, Veneto, Italy (203,725); also of that name: Padua, "
       "Tolima, Colombia (19,311); for another, add its region or country after a comma, as "
       "--place \"Padua, Tolima\"\n",
       "in Padova, Italy (45.41 N, 11.89 E)"},
      // Named in another script: the report keeps the English name.
      {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
       "horoscope: --place \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 is Moscow, "
       "Moscow, Russia (10,381,222); also of that name: Moscow, Idaho, United States (25,060); "
       "for another, add its region or country after a comma, as --place \"Moscow, Idaho\"\n",
       "in Moscow, Russia (55.75 N, 37.62 E)"},
  };
  for (const auto& c : cases) {
    const flow_test::Run run =
        RunHoroscope({"--place", c.place}, "Ann\nf\n20/1/80\n0815\nkkkkkk", dir.path(), {kData});
    EXPECT_EQ(run.status, 0) << c.place;
    EXPECT_EQ(run.err, c.err);
    EXPECT_NE(run.out.find("Hours\n" + c.paragraph), std::string::npos) << run.out;
  }
  // One the name alone means is taken in silence.
  const flow_test::Run alone =
      RunHoroscope({"--place", "Gibraltar"}, "Ann\nf\n20/1/80\n0815\nkkkkkk", dir.path(), {kData});
  EXPECT_EQ(alone.status, 0);
  EXPECT_EQ(alone.err, "");
}

// The zones are checked in the tz database TZDIR names, as Abseil reads their files there.
TEST(PlaceFlow, TheZonesAreThoseOfTheDatabaseTzdirNames) {
  flow_test::TempDir dir("tzdir");
  const flow_test::Run run = RunHoroscope({"--longitude", "91", "--zone", "Asia/Shanghai"}, "",
                                          dir.path(), {kData, "TZDIR=" + dir.path().string()});
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.err,
            "horoscope: --zone Asia/Shanghai: not a time zone of the system's tz "
            "database (names such as Asia/Shanghai or America/New_York): the tz "
            "database's list of zones, " +
                (dir.path() / "tzdata.zi").string() +
                ", cannot be read: No such file or directory\n");
}

// Whether a program is on PATH.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// What a run did in the tz database, from strace's record of its calls on files and folder
// listings: every path under the database's folder it named, and every listing of a folder.
struct TzDatabaseUse {
  std::set<std::string> paths;        // relative to the folder
  std::map<std::string, int> opened;  // how many times each path was opened
  std::vector<std::string> listings;  // the getdents calls, all of them
};

TzDatabaseUse TracedRun(const std::vector<std::string>& args, const std::string& answers) {
  flow_test::TempDir dir("strace");
  const std::string trace = (dir.path() / "trace").string();
  flow_test::Launch launch;
  launch.wrapper = {"strace", "-f", "-qq", "-y", "-o", trace};
  launch.wrapper.insert(launch.wrapper.end(), {"-e", "trace=%file,getdents,getdents64"});
  // The leak check of a sanitizer build cannot run under a tracer.
  launch.wrapper.insert(launch.wrapper.end(), {"-E", "ASAN_OPTIONS=detect_leaks=0"});
  const flow_test::Run run = RunHoroscope(args, answers, dir.path(), {kData}, launch);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string folder = horoscope::TzFolder(std::getenv("TZDIR")) + "/";
  TzDatabaseUse use;
  std::istringstream lines(flow_test::Slurp(trace));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("getdents") != std::string::npos) use.listings.push_back(line);
    for (size_t at = line.find("\"" + folder); at != std::string::npos;
         at = line.find("\"" + folder, at + 1)) {
      const size_t start = at + 1 + folder.size();
      const std::string path = line.substr(start, line.find('"', start) - start);
      use.paths.insert(path);
      if (line.find("open") != std::string::npos) ++use.opened[path];
    }
  }
  return use;
}

// A place costs the list of the tz database's zones and the one zone's file, and no folder
// of the database is walked: date/tz listed 42 folders and checked 645 paths to read one zone.
TEST(PlaceFlow, ARunWithAPlaceReadsTheListAndTheOneZoneFileAndListsNoFolder) {
  if (!OnPath("strace")) GTEST_SKIP() << "strace is not installed";
  // A sandbox that forbids tracing (ptrace) leaves nothing to check.
  if (std::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  const TzDatabaseUse chart = TracedRun({"--place", "Lhasa", "--name", "Ann", "--sex", "f",
                                         "--born", "1980-01-20T08:15", "--format", "json"},
                                        "");
  EXPECT_EQ(chart.paths, (std::set<std::string>{"tzdata.zi", "Asia/Shanghai"}));
  EXPECT_EQ(chart.listings, std::vector<std::string>{});
  // The dialogue's place, through the quick flow: its data files are found in their folder (a
  // listing of that folder, kept for the run), the tz database's folders are not listed.
  const TzDatabaseUse asked =
      TracedRun({"--ask-place"}, "Ann\nf\n20/1/80\n0815\nPortland, OR\nkkkkkk");
  EXPECT_EQ(asked.paths, (std::set<std::string>{"tzdata.zi", "America/Los_Angeles"}));
  const std::string folder = horoscope::TzFolder(std::getenv("TZDIR"));
  for (const std::string& listing : asked.listings) {
    EXPECT_EQ(listing.find("<" + folder), std::string::npos) << listing;
  }
  EXPECT_EQ(chart.opened.at("tzdata.zi"), 1);
  EXPECT_EQ(asked.opened.at("tzdata.zi"), 1);
}

// A table of births with a place in every row reads the list of zones once for the whole run,
// not once a row (it did, 68 % of a row's cost), and each zone's file once.
TEST(PlaceFlow, ATableOfBirthsWithPlacesReadsTheListOnce) {
  if (!OnPath("strace")) GTEST_SKIP() << "strace is not installed";
  if (std::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  flow_test::TempDir dir("births-tz");
  const std::string table = (dir.path() / "births.csv").string();
  {
    std::ofstream csv(table);
    csv << "name,sex,born,place,longitude,zone\n"
           "Ann,f,1980-01-20T08:15,Lhasa,,\n"
           "Bo,m,1975-06-01T12:00,London,,\n"
           "Cy,f,1990-03-03T03:03,Lhasa,,\n"
           "Di,m,1960-10-10T10:10,,91E,Asia/Shanghai\n"
           "Ed,f,1999-12-31T23:59,\"Portland, OR\",,\n"
           "Fy,m,2001-09-09T09:09,London,,Asia/Tokyo\n";
  }
  const TzDatabaseUse use = TracedRun({"--births", table, "--format", "csv"}, "");
  EXPECT_EQ(use.opened, (std::map<std::string, int>{{"tzdata.zi", 1},
                                                    {"Asia/Shanghai", 1},
                                                    {"Europe/London", 1},
                                                    {"America/Los_Angeles", 1},
                                                    {"Asia/Tokyo", 1}}));
  EXPECT_EQ(use.listings, std::vector<std::string>{});
}

}  // namespace
