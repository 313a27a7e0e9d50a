// The chart from the command line alone (--name, --sex, --born with --format), checked
// against what the interactive program shows for the same birth, through the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using flow_test::RunHoroscope;
using Json = nlohmann::json;

// The prompt at the key waits of the interactive run. It has to match to the byte, newlines
// included, because the text report is compared with the interactive output after this string is
// cut out of it.
const std::string kPressAKey = "\nPress any key to continue ... \n";
// Follows the typed answers on standard input, so that the key waits are met by a key and not by
// the end of the input.
const std::string kKeys = "kkkkkk";

// One row drives both ways into the program: Given turns it into a command line, Typed and
// TypedOptions into the dialogue's answers and the options that go with them. Both runs must
// describe the same birth, or comparing them means nothing.
struct Birth {
  const char* name;
  char sex;
  // Typed cuts this by position, so the digits must be padded with zeros to the full width.
  const char* born;  // YYYY-MM-DDTHH:MM
  // Typed then gives the year in two digits, which leaves no doubt of the century because this
  // almanac ends in 1990.
  bool legacy;       // --legacy-almanac
  // The year pillar's characters, where a calendar fact fixes them; empty otherwise.
  const char* yearPillar;
  // Handed unchanged to both runs. It also carries --solar-terms and --day-starts-at-23, and the
  // tests search it to decide which JSON keys and values to expect.
  std::vector<std::string> where = {};  // the place of birth's options
};

// Both orientations of the wheel, both almanacs, the first and last days served, hour 0 and
// 23, a birth before and after a Chinese New Year, the years after 1990, names in UTF-8.
const Birth kBirths[] = {
    {"Ann", 'f', "1970-07-20T08:15", false, "庚戌"},
    {"Ann", 'f', "1970-07-20T08:15", true, "庚戌"},
    {"Bob", 'm', "1962-03-05T14:30", false, "壬寅"},
    {"Cy", 'm', "1902-01-01T00:00", false, ""},
    {"Dee", 'f', "1988-02-14T00:30", false, "丁卯"},
    {"Dee", 'f', "1988-02-14T00:30", true, ""},
    {"Eli", 'm', "1903-05-01T17:00", false, ""},
    {"Fay", 'f', "1984-06-01T12:00", false, "甲子"},
    {"Gus", 'm', "2000-06-01T23:30", false, "庚辰"},
    {"Zoë", 'f', "2005-07-20T11:05", false, "乙酉"},
    {"李小龍", 'm', "1940-11-27T08:00", false, "庚辰"},
    // At a place: the chart cast for the true solar time there, in summer time too.
    {"Tenzin", 'm', "1980-01-20T08:15", false, "", {"--place", "Lhasa"}},
    {"Amy", 'f', "2021-07-14T02:30", false, "", {"--place", "New York"}},
    {"Ivo", 'm', "1955-06-01T00:20", false, "", {"--longitude", "13.4", "--zone", "Europe/Berlin"}},
    // By the solar terms: the year from the Start of Spring, the hidden stems, gods and luck.
    {"Mei", 'f', "1970-07-20T08:15", false, "庚戌", {"--solar-terms"}},
    {"Jun", 'm', "1984-02-04T23:30", false, "", {"--solar-terms", "--day-starts-at-23"}},
    {"Lin", 'f', "2000-02-03T10:00", false, "己卯", {"--solar-terms", "--place", "Beijing"}},
    {"Hal", 'm', "1990-12-31T23:59", true, ""},
    {"Ivy", 'f', "2099-12-31T23:59", false, ""},
};

// Leaves out --format, so that the caller chooses: with it the chart goes straight to standard
// output, without it the usual flow runs with its questions answered.
std::vector<std::string> Given(const Birth& b) {
  std::vector<std::string> args = {"--name", b.name, "--sex", std::string(1, b.sex),
                                   "--born", b.born};
  if (b.legacy) args.push_back("--legacy-almanac");
  args.insert(args.end(), b.where.begin(), b.where.end());
  return args;
}

// The answers the dialogue takes for the same birth.
std::string Typed(const Birth& b) {
  // The offsets below are those of YYYY-MM-DDTHH:MM. From 1970-07-20T08:15 the answers are
  // 20/7/1970 and 0815, or 20/7/70 and 0815 for the legacy almanac.
  const std::string iso = b.born;
  const std::string yy = b.legacy ? iso.substr(2, 2) : iso.substr(0, 4);
  // Going through stoi drops the leading zero of the day and the month, 07 becoming 7, while the
  // time keeps its zeros because it is typed as four digits.
  return std::string(b.name) + "\n" + b.sex + "\n" + std::to_string(std::stoi(iso.substr(8, 2))) +
         "/" + std::to_string(std::stoi(iso.substr(5, 2))) + "/" + yy + "\n" + iso.substr(11, 2) +
         iso.substr(14, 2) + "\n";
}

// Must agree with the year format in Typed: two digits go with the legacy almanac, four with
// --four-digit-years, without which 1902 and 2099 could not both be typed plainly.
std::vector<std::string> TypedOptions(const Birth& b) {
  std::vector<std::string> args = {b.legacy ? "--legacy-almanac" : "--four-digit-years"};
  args.insert(args.end(), b.where.begin(), b.where.end());
  return args;
}

// Searches again from the start after each cut until no occurrence is left. The part must not be
// empty: find would report it at 0 for ever and the loop would not end.
std::string Without(std::string text, const std::string& part) {
  for (size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
  return text;
}

// Joins the words with single spaces, so that a sentence the screen wraps over several lines can
// be searched as one. Text without words gives an empty string.
std::string OneLine(const std::string& text) {
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) line += (line.empty() ? "" : " ") + word;
  return line;
}

// The match holds iterators into the text, not copies, so the text must outlive it; a caller that
// passes a temporary has to take str() in the same expression. When nothing matches, the test is
// marked as failed but goes on, and the groups read as empty strings.
std::smatch Find(const std::string& text, const std::string& pattern) {
  std::smatch match;
  EXPECT_TRUE(std::regex_search(text, match, std::regex(pattern))) << pattern << "\n" << text;
  return match;
}

// The boxes of the wheel's screen in reading order: element, strength, sphere.
struct Box {
  std::string element, strength, sphere;
};
// Reads the lines in threes: the elements, the strengths and the spheres of the boxes that stand
// side by side. Two boxes in a row give two Box values, left to right, before the row below them
// is read.
std::vector<Box> WheelBoxes(const std::string& screen) {
  // The match works on bytes, and the class shuts out each byte of the UTF-8 bar, so a cell ends
  // at the next bar. A match takes both of its bars, so the search resumes behind the right one
  // and the gap between two boxes is not taken for a cell.
  static const std::regex kCell("│([^│]*)│");
  std::vector<std::vector<std::string>> lines;  // the lines of boxes that hold words
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    for (std::sregex_iterator i(line.begin(), line.end(), kCell), end; i != end; ++i) {
      cells.push_back(OneLine((*i)[1].str()));
    }
    // Borders and blank lines give no cell and are dropped; if they were kept, the grouping by
    // three below would slip.
    if (!cells.empty()) lines.push_back(cells);
  }
  std::vector<Box> boxes;
  for (size_t row = 0; row + 2 < lines.size(); row += 3) {
    // The number of cells is taken from the first line of the three, so the two lines below it
    // must have as many.
    for (size_t b = 0; b < lines[row].size(); ++b) {
      boxes.push_back({lines[row][b], lines[row + 1][b], lines[row + 2][b]});
    }
  }
  return boxes;
}

void PrintTo(const Birth& b, std::ostream* os) { *os << b.born << (b.legacy ? " legacy" : ""); }

// Each birth of the table is a test of its own, so that ctest spreads them.
class OneShotBirth : public ::testing::TestWithParam<Birth> {};

// "b3_19020101T0000", "b1_19700720T0815_legacy", "b11_19800120T0815_place": the birth's place
// in the table, its date and time, the almanac and the first option of its place.
std::string BirthName(const ::testing::TestParamInfo<Birth>& info) {
  const Birth& b = info.param;
  std::string name = "b" + std::to_string(info.index) + "_";
  for (const char* c = b.born; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  if (b.legacy) name += "_legacy";
  if (!b.where.empty()) {
    name += "_";
    for (char c : b.where.front()) {
      if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Births, OneShotBirth, ::testing::ValuesIn(kBirths), BirthName);

TEST_P(OneShotBirth, FormsAgreeWithTheInteractiveReport) {
  flow_test::TempDir dir("oneshot");
  const Birth& b = GetParam();
  SCOPED_TRACE(std::string(b.born) + (b.legacy ? " legacy" : ""));
  // The dialogue, the screens and the printed horoscope, as a person gets them.
  std::vector<std::string> typedArgs = TypedOptions(b);
  typedArgs.insert(typedArgs.end(), {"--print", "printed.txt"});
  const flow_test::Run typed = RunHoroscope(typedArgs, Typed(b) + kKeys, dir.path());
  ASSERT_EQ(typed.status, 0) << typed.err;
  const std::string printed = flow_test::Slurp(dir.path() / "printed.txt");

  // --format text: the same screens, without the dialogue and the key waits.
  std::vector<std::string> args = Given(b);
  args.insert(args.end(), {"--format", "text"});
  const flow_test::Run text = RunHoroscope(args, "", dir.path());
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.err, "");
  const size_t report = typed.out.find("\nDate of birth in days past");
  ASSERT_NE(report, std::string::npos);
  EXPECT_EQ(text.out, Without(typed.out.substr(report), kPressAKey));

  // --format json: the figures those screens show.
  args = Given(b);
  args.insert(args.end(), {"--format", "json"});
  const flow_test::Run json = RunHoroscope(args, "", dir.path());
  ASSERT_EQ(json.status, 0) << json.err;
  const Json j = Json::parse(json.out);
  EXPECT_EQ(j["name"], b.name);
  EXPECT_EQ(j["sex"], std::string(1, b.sex));
  EXPECT_EQ(j["born"], b.born);
  EXPECT_EQ(j["solar_terms"],
            std::find(b.where.begin(), b.where.end(), "--solar-terms") != b.where.end());
  if (!j.contains("place")) {
    EXPECT_EQ(j["chart_time"], b.born);
    EXPECT_FALSE(j.contains("place"));
  } else {
    // The birth data's paragraph gives the true solar time the chart is cast for.
    const std::string solar = j["true_solar_time"];
    EXPECT_EQ(j["chart_time"].get<std::string>().substr(11), solar.substr(0, 5));
    EXPECT_NE(OneLine(typed.out).find("time there was " + solar), std::string::npos) << typed.out;
    EXPECT_NE(typed.out.find(j["place"]["utc_offset"].get<std::string>()), std::string::npos);
  }
  EXPECT_EQ(j["almanac"], b.legacy ? "legacy" : "calendar");

  const std::vector<std::string> screens = flow_test::Screens(typed.out);
  ASSERT_GE(screens.size(), 6u);
  const std::string& pillarScreen = screens[2];
  EXPECT_EQ(std::to_string(j["day_number"].get<int>()),
            Find(typed.out, "days past 1 Jan 1900 is (\\d+)\n")[1].str());
  const std::smatch date = Find(pillarScreen, "\nDate +(\\d+) +(\\d+) +(\\d+) +(\\w+)-(\\w+) ");
  EXPECT_EQ(std::to_string(j["double_hour"].get<int>()), date[1].str());
  EXPECT_EQ(std::to_string(j["chinese_date"]["day"].get<int>()), date[2].str());
  EXPECT_EQ(std::to_string(j["chinese_date"]["month"].get<int>()), date[3].str());
  EXPECT_EQ(j["year_element"], date[4].str());
  EXPECT_EQ(j["year_animal"], date[5].str());
  const std::string sentence = OneLine(pillarScreen);
  const std::smatch animals =
      Find(sentence,
           "born in the year of the (\\w+) on the day of the (\\w+) in the month of the (\\w+)\\.");
  EXPECT_EQ(j["year_animal"], animals[1].str());
  EXPECT_EQ(j["day_animal"], animals[2].str());
  EXPECT_EQ(j["month_animal"], animals[3].str());

  const std::smatch stems = Find(pillarScreen, "\nSTEM +(\\d+) +(\\d+) +(\\d+) +(\\d+) ");
  const std::smatch branches =
      Find(pillarScreen, "\nBRANCH +([IVX]+) +([IVX]+) +([IVX]+) +([IVX]+) ");
  const char* keys[4] = {"hour", "day", "month", "year"};
  for (int p = 0; p < 4; ++p) {
    const Json& pillar = j["pillars"][keys[p]];
    EXPECT_EQ(std::to_string(pillar["stem"].get<int>()), stems[p + 1].str()) << keys[p];
    EXPECT_EQ(pillar["roman"], branches[p + 1].str()) << keys[p];
    // The branch numbers 1 to 12 are the numerals I to XII.
    const char* numerals[13] = {"",    "I",    "II", "III", "IV", "V",  "VI",
                                "VII", "VIII", "IX", "X",   "XI", "XII"};
    EXPECT_EQ(pillar["roman"], numerals[pillar["branch"].get<int>()]) << keys[p];
    // A pillar's number in the cycle of sixty gives its stem and branch.
    const int cycle = pillar["cycle"];
    EXPECT_EQ(pillar["stem"], (cycle - 1) % 10 + 1) << keys[p];
    EXPECT_EQ(pillar["branch"], (cycle - 1) % 12 + 1) << keys[p];
  }
  if (*b.yearPillar != '\0') {
    const Json& year = j["pillars"]["year"];
    EXPECT_EQ(
        year["stem_character"].get<std::string>() + year["branch_character"].get<std::string>(),
        b.yearPillar);
  }

  // The wheel: the boxes of its screen, laid out by its orientation.
  const std::vector<Box> boxes = WheelBoxes(screens[3]);
  ASSERT_EQ(boxes.size(), 5u);
  const int offset = j["wheel"]["offset"];
  const int stageOf[2][5] = {{2, 1, 3, 0, 4}, {1, 2, 0, 3, 4}};
  int strengths = 0;
  for (int i = 0; i < 5; ++i) {
    const Json& stage = j["wheel"]["stages"][stageOf[offset != 0][i]];
    EXPECT_EQ(stage["element"], boxes[i].element);
    EXPECT_EQ(std::to_string(stage["strength"].get<int>()), boxes[i].strength);
    EXPECT_EQ(stage["sphere"], boxes[i].sphere);
    EXPECT_EQ(j["elements"][boxes[i].element.c_str()], stage["strength"]);
    strengths += stage["strength"].get<int>();
  }
  EXPECT_EQ(strengths, 12);
  EXPECT_EQ(j["wheel"]["stages"][2]["stage"], offset != 0 ? "maturity" : "matriculation");

  // The patterns: the sentences of the printed horoscope about the stems and the branches.
  const std::string patterns =
      Find(OneLine(printed), "This combination.*?(can be expected\\.|significance\\.)")[0].str();
  const struct {
    const char* name;
    const char* words;
  } phrases[] = {{"success", "achievement and success"},
                 {"promotion", "promotion to high office"},
                 {"peace", "a peaceful and happy life"},
                 {"content", "contentment"},
                 {"adversity", "difficulties"},
                 {"tranquillity", "tranquillity"},
                 {"conflict", " conflict"}};
  std::set<std::string> named;
  for (const Json& p : j["patterns"]) named.insert(p.get<std::string>());
  for (const auto& phrase : phrases) {
    EXPECT_EQ(named.count(phrase.name) == 1, patterns.find(phrase.words) != std::string::npos)
        << phrase.name << ": " << patterns;
  }
}

TEST(OneShot, TheElementsOfThePillarsAreThoseOfTheFiledPages) {
  // The menu, its details given on the command line, files the pages: page 2 holds the
  // elements of the pillars.
  flow_test::TempDir dir("oneshot-pages");
  // The births are picked by index, so a row inserted above them in the table changes which ones
  // run.
  for (const Birth& b : {kBirths[0], kBirths[2], kBirths[9]}) {
    SCOPED_TRACE(b.born);
    std::vector<std::string> args = Given(b);
    args.insert(args.end(), {"--menu", "--print", "NUL"});
    const flow_test::Run menu = RunHoroscope(args, "f\nq\n", dir.path());
    ASSERT_EQ(menu.status, 0) << menu.err;
    EXPECT_EQ(menu.out.find("Querent's first name"), std::string::npos);
    const std::string pages = flow_test::Slurp(dir.path() / "page2.tmp");
    // The rows are looked for behind this heading, since text before it could hold a line that
    // begins with the same word.
    const std::string page2 = pages.substr(pages.find("Elements associated with the pillars:"));
    // The JSON takes a run of its own because --format is refused together with --menu or --print.
    args = Given(b);
    args.insert(args.end(), {"--format", "json"});
    const Json j = Json::parse(RunHoroscope(args, "", dir.path()).out);
    const struct {
      const char* row;
      const char* key;
    } rows[] = {
        {"STEM", "element"}, {"BRANCH", "branch_element"}, {"STEM-BRANCH", "stem_branch_element"}};
    for (const auto& row : rows) {
      const std::smatch m =
          Find(page2, std::string("\n") + row.row + " +(\\w+) +(\\w+) +(\\w+) +(\\w+)  ");
      const char* keys[4] = {"hour", "day", "month", "year"};
      for (int p = 0; p < 4; ++p) EXPECT_EQ(j["pillars"][keys[p]][row.key], m[p + 1].str());
    }
  }
}

TEST(OneShot, GivenDetailsTakeThePlaceOfTheDialogue) {
  // Without --format the flow runs as usual, its questions answered by the command line.
  flow_test::TempDir dir("oneshot-given");
  for (const Birth& b : {kBirths[0], kBirths[1], kBirths[9]}) {
    SCOPED_TRACE(b.born);
    const flow_test::Run typed = RunHoroscope(TypedOptions(b), Typed(b) + kKeys, dir.path());
    const flow_test::Run given = RunHoroscope(Given(b), kKeys, dir.path());
    ASSERT_EQ(given.status, 0) << given.err;
    const size_t dialogue = typed.out.find("\nWhat is the Querent's first name?");
    const size_t report = typed.out.find("\nDate of birth in days past");
    ASSERT_NE(dialogue, std::string::npos);
    // Only the questions may drop out: what stands before them and the report after them, key
    // waits included, must be the same to the byte.
    EXPECT_EQ(given.out, typed.out.substr(0, dialogue) + typed.out.substr(report));
  }
}

// The keys of the JSON object as horoscope(1) lists them: the tags of the subsection "JSON
// output", "a.b" for key b of object a, "P" for each pillar, "[]" for each element of a list.
std::vector<std::string> DocumentedKeys() {
  // A page that cannot be opened gives an empty list, which the caller's ASSERT_FALSE turns into a
  // failure.
  std::ifstream page(SUITE_SOURCE_DIR "/horoscope/doc/horoscope.1");
  std::vector<std::string> keys;
  // The first flag holds while the lines belong to the subsection, the second while the line
  // before was .TP. Bold text in the middle of a description does not follow .TP and so is not
  // taken for a key.
  bool inside = false, tag = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".SS ") || line.starts_with(".SH ")) {
      inside = line == ".SS JSON output";
    }
    if (!inside) continue;
    if (tag && line.starts_with(".B ")) {
      std::string key = line.substr(3);
      // Drops roff's backslashes, so that an escaped sign in a tag reads as the plain sign in the
      // key.
      key.erase(std::remove(key.begin(), key.end(), '\\'), key.end());
      keys.push_back(key);
    }
    tag = line == ".TP";
  }
  return keys;
}

// Every key path of a JSON value, as DocumentedKeys writes them.
void KeysOf(const Json& value, const std::string& path, std::set<std::string>& keys) {
  // Adds the path of each member and then goes down into it. List elements that are plain values
  // add no path, so a documented name that ends in [] never turns up in the set.
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      // Under these four, member names are written as P, so pillars.hour.stem and
      // pillars.year.stem become the single pillars.P.stem.
      const bool pillar =
          path == "pillars" || path == "hidden_stems" || path == "ten_gods" || path == "na_yin";
      const std::string name = (path.empty() ? "" : path + ".") + (pillar ? std::string("P") : key);
      keys.insert(name);
      KeysOf(member, name, keys);
    }
  } else if (value.is_array()) {
    for (const Json& element : value) KeysOf(element, path + "[]", keys);
  }
}

TEST(OneShot, EveryDocumentedKeyIsThereAndNoOther) {
  const std::vector<std::string> documented = DocumentedKeys();
  ASSERT_FALSE(documented.empty());
  flow_test::TempDir dir("oneshot-keys");
  std::set<std::string> seen;
  for (const Birth& b : kBirths) {
    std::vector<std::string> args = Given(b);
    args.insert(args.end(), {"--format", "json"});
    const Json j = Json::parse(RunHoroscope(args, "", dir.path()).out);
    std::set<std::string> pillars;
    // KeysOf hides the pillars' names behind P, so they are checked here by themselves.
    for (const auto& [key, pillar] : j["pillars"].items()) pillars.insert(key);
    EXPECT_EQ(pillars, (std::set<std::string>{"hour", "day", "month", "year"}));
    std::set<std::string> keys;
    KeysOf(j, "", keys);
    for (const std::string& key : documented) {
      // A list may be empty (a chart without patterns): its elements have nothing to show.
      if (key.ends_with("[]")) continue;
      // The keys of the place are there exactly when a place is given, those of the solar
      // terms with --solar-terms.
      const auto given = [&](const char* option) {
        return std::find(b.where.begin(), b.where.end(), option) != b.where.end();
      };
      const bool ofPlace = key.starts_with("place") || key == "true_solar_time";
      const bool ofTerms = key.starts_with("hidden_stems") || key.starts_with("ten_gods") ||
                           key.starts_with("na_yin") || key.starts_with("luck");
      const bool there = (!ofPlace || given("--place") || given("--longitude")) &&
                         (!ofTerms || given("--solar-terms"));
      // A key inside a list is not checked birth by birth, since one chart's list may be empty; it
      // is left to the loops at the end, which take the births together. For the others absence is
      // checked as strictly as presence.
      if (key.find("[]") == std::string::npos) {
        EXPECT_EQ(keys.count(key), there ? 1u : 0u) << key << " for " << b.born;
      }
    }
    seen.insert(keys.begin(), keys.end());
  }
  const std::set<std::string> listed(documented.begin(), documented.end());
  // With the loop below this makes the two sets equal but for the names ending in []. A key that
  // depends on an option is seen only if some row of the table brings it out, so a new one needs a
  // row with its option.
  for (const std::string& key : seen) EXPECT_EQ(listed.count(key), 1u) << key << " undocumented";
  for (const std::string& key : listed) {
    if (!key.ends_with("[]")) {
      EXPECT_EQ(seen.count(key), 1u) << key << " never written";
    }
  }
}

TEST(OneShot, JsonStringsAreEscapedAndUtf8) {
  flow_test::TempDir dir("oneshot-escape");
  const std::string name = "Zoë \"Q\" \\ Ж 龍 <b>";
  const flow_test::Run run =
      RunHoroscope({"--name", name, "--sex", "f", "--born", "1970-07-20T08:15", "--format", "json"},
                   "", dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(R"("name": "Zoë \"Q\" \\ Ж 龍 <b>")"), std::string::npos) << run.out;
  EXPECT_EQ(Json::parse(run.out)["name"], name);
  // The page shows the name as given, as text.
  const flow_test::Run page =
      RunHoroscope({"--name", name, "--sex", "f", "--born", "1970-07-20T08:15", "--format", "html"},
                   "", dir.path());
  ASSERT_EQ(page.status, 0) << page.err;
  EXPECT_NE(page.out.find("<h1>Four Pillars horoscope of Zoë &quot;Q&quot; \\ Ж 龍 &lt;b&gt;</h1>"),
            std::string::npos);
  // This rests on the page's own markup not using the tag, so that one found here could only come
  // from the name.
  EXPECT_EQ(page.out.find("<b>"), std::string::npos);
}

// A command line the program refuses, and the reason it gives.
struct BadValue {
  std::vector<std::string> args;
  std::string reason;
};

// Ann's name and sex, and `more`.
std::vector<std::string> WithAnn(const std::vector<std::string>& more) {
  std::vector<std::string> args = {"--name", "Ann", "--sex", "f"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

const std::vector<BadValue> kBadValues = {
    {WithAnn({"--born", "1970-07-20T08:15", "--format", "xml"}),
     "--format takes text, json, html or csv"},
    {WithAnn({"--born", "1970-07-20T08:15", "--format"}), "option --format needs a value"},
    {{"--format", "json"}, "--format needs the querent's details: --name, --sex and --born"},
    {{"--name", "Ann", "--born", "1970-07-20T08:15", "--format", "json"},
     "--name, --sex and --born go together: --sex is missing"},
    {{"--sex", "m", "--born", "1970-07-20T08:15"},
     "--name, --sex and --born go together: --name is missing"},
    {WithAnn({"--format=json"}), "--name, --sex and --born go together: --born is missing"},
    {{"--name", "Ann", "--sex", "x", "--born", "1970-07-20T08:15"}, "--sex takes m or f"},
    {{"--name", "Ann", "--sex", "mf", "--born", "1970-07-20T08:15"}, "--sex takes m or f"},
    {{"--name", "   ", "--sex", "m", "--born", "1970-07-20T08:15"}, "--name needs a name"},
    {{"--name", "A\tB", "--sex", "m", "--born", "1970-07-20T08:15"},
     "--name: a name cannot hold control characters"},
    {{"--name", "A\xff", "--sex", "m", "--born", "1970-07-20T08:15"},
     "--name: the name is not UTF-8 text"},
    {{"--name", std::string(82, 'x'), "--sex", "m", "--born", "1970-07-20T08:15"},
     "--name: a name has at most 81 characters"},
    {WithAnn({"--born", "20/7/1970"}),
     "--born takes the date and time of birth as YYYY-MM-DDTHH:MM (1970-07-20T08:15)"},
    {WithAnn({"--born", "1970-07-20"}),
     "--born takes the date and time of birth as YYYY-MM-DDTHH:MM (1970-07-20T08:15)"},
    {WithAnn({"--born", "70-07-20T08:15"}),
     "--born takes the date and time of birth as YYYY-MM-DDTHH:MM (1970-07-20T08:15)"},
    {WithAnn({"--born", "1970-07-20T08:15:00:00"}),
     "--born takes the date and time of birth as YYYY-MM-DDTHH:MM (1970-07-20T08:15)"},
    {WithAnn({"--born", "1901-12-31T12:00"}), "--born: the years served are 1902 to 2099"},
    {WithAnn({"--born", "2100-01-01T12:00"}), "--born: the years served are 1902 to 2099"},
    {WithAnn({"--born", "1970-13-01T12:00"}), "--born: there is no month 13"},
    {WithAnn({"--born", "1900-02-29T12:00"}), "--born: the years served are 1902 to 2099"},
    {WithAnn({"--born", "2001-02-29T12:00"}), "--born: month 2 of 2001 has no day 29"},
    {WithAnn({"--born", "1970-04-31T12:00"}), "--born: month 4 of 1970 has no day 31"},
    {WithAnn({"--born", "1970-07-20T24:00"}), "--born: the time is hours 00-23 and minutes 00-59"},
    {WithAnn({"--born", "1970-07-20T08:60"}), "--born: the time is hours 00-23 and minutes 00-59"},
    {WithAnn({"--born", "1991-01-01T12:00", "--legacy-almanac"}),
     "--born: the original almanac (--legacy-almanac) ends in 1990"},
    {WithAnn({"--born", "1970-07-20T08:15", "--format", "json", "--menu"}),
     "--format writes the chart to standard output: it cannot be used with --menu"},
    {WithAnn({"--born", "1970-07-20T08:15", "--format", "text", "--print", "x"}),
     "--format writes the chart to standard output: it cannot be used with --print"},
    {WithAnn({"--born", "1970-07-20T08:15", "--format", "json", "--ask-place"}),
     "--format asks nothing: give the place with --place, or --longitude and --zone"},
    {WithAnn({"--born", "2021-03-14T02:30", "--format", "json", "--place", "New York"}),
     "--born: that night the clocks of America/New_York went forward from 02:00 to 03:00: "
     "02:30 never showed there"},
    // After the zone file's last listed change, by the rule it closes with.
    {WithAnn({"--born", "2050-03-13T02:30", "--format", "json", "--place", "New York"}),
     "--born: that night the clocks of America/New_York went forward from 02:00 to 03:00: "
     "02:30 never showed there"},
};

void PrintTo(const BadValue& c, std::ostream* os) { *os << c.reason; }

// Each bad value is a test of its own, so that ctest spreads them.
class OneShotBadValue : public ::testing::TestWithParam<BadValue> {};

INSTANTIATE_TEST_SUITE_P(Table, OneShotBadValue, ::testing::ValuesIn(kBadValues));

TEST_P(OneShotBadValue, IsRefusedWithStatus64) {
  flow_test::TempDir dir("oneshot-bad");
  const BadValue& c = GetParam();
  const flow_test::Run run = RunHoroscope(c.args, "", dir.path());
  EXPECT_EQ(run.status, 64) << c.reason;
  EXPECT_EQ(run.out, "") << c.reason;
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "horoscope: " + c.reason);
}

TEST(OneShot, TheTwentyNinthOfFebruaryOfALeapYearIsADay) {
  flow_test::TempDir dir("oneshot-leap");
  // 29 February of a leap year, 2000 among them, is a day.
  for (const char* born : {"2000-02-29T12:00", "1904-02-29T00:00"}) {
    EXPECT_EQ(RunHoroscope(WithAnn({"--born", born, "--format", "json"}), "", dir.path()).status, 0)
        << born;
  }
}

TEST(OneShot, AStandardOutputThatCannotBeWrittenIsStatus2) {
  flow_test::TempDir dir("oneshot-full");
  flow_test::Launch full;
  // On Linux a write to this device fails for want of space. As output is usually buffered, the
  // failure may show only when the buffer is flushed, so the program has to check that too.
  full.stdoutPath = "/dev/full";
  for (const char* form : {"text", "json", "html"}) {
    const flow_test::Run run = RunHoroscope(
        {"--name", "Ann", "--sex", "f", "--born", "1970-07-20T08:15", "--format", form}, "",
        dir.path(), {}, full);
    EXPECT_EQ(run.status, 2) << form;
    EXPECT_EQ(run.err, "horoscope: Unable to write to standard output: No space left on device\n")
        << form;
  }
}

TEST(OneShot, NoTerminalAndAMissingDataFileSaidOnTheErrorOutput) {
  // Standard input closed: nothing is read. The sign text missing: the rest is written and
  // the message goes to the error output, never into the report.
  flow_test::TempDir dir("oneshot-data");
  flow_test::TempDir empty("oneshot-nodata");
  flow_test::Launch closed;
  closed.closed = {0};
  const flow_test::Run run = RunHoroscope(
      {"--name", "Ann", "--sex", "f", "--born", "1970-07-20T08:15", "--format", "text"}, "",
      dir.path(), {"HOROSCOPE_DATA=" + empty.path().string()}, closed);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Ann was born 20/7/1970 at 0815 Hours"), std::string::npos);
  // A birth in July 1970 falls in a year of the Dog, hence this file name. The data directory
  // given is empty, yet the status stays 0.
  EXPECT_NE(run.err.find("Dog.SGN"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("Dog.SGN"), std::string::npos);
}

}  // namespace
