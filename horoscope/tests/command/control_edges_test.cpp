// The edges of what a name may hold, through the real program: the C1 controls (U+0080 to
// U+009F) as well as the C0 ones and Delete, refused on the command line and shown as '?' when
// typed, the no-break space just after them kept; a name of exactly the room of 81 characters,
// in letters of one byte and of two; and the command line's messages, which quote what was
// given with its C1 controls as '?', so that none reaches the terminal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using flow_test::RunHoroscope;

const std::string kData = "HOROSCOPE_DATA=" HOROSCOPE_TESTING_DATA;

// Whether `text` holds a C1 control in UTF-8 (C2 80 to C2 9F).
bool HoldsC1(const std::string& text) {
  for (size_t at = 0; at + 1 < text.size(); ++at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (lead == 0xC2 && next >= 0x80 && next <= 0x9F) return true;
  }
  return false;
}

flow_test::Run Given(const std::string& name) {
  flow_test::TempDir dir("control-edges");
  return RunHoroscope(
      {"--name", name, "--sex", "f", "--born", "1970-07-20T08:15", "--format", "json"}, "",
      dir.path());
}

TEST(ControlEdges, ANameOnTheCommandLineHoldsNoControlOfEitherSet) {
  for (const char* name : {"A\u001fB", "A\u007fB", "A\u0080B", "A\u0085B", "A\u009fB"}) {
    const flow_test::Run run = Given(name);
    EXPECT_EQ(run.status, 64) << name;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              "horoscope: --name: a name cannot hold control characters");
  }
  for (const char* name : {"A\u00a0B", "A B", "A~B"}) {
    const flow_test::Run run = Given(name);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["name"], name);
  }
}

TEST(ControlEdges, ANameHasRoomForEightyOneCharactersOfAnyWidthInBytes) {
  std::string ascii(81, 'x'), cyrillic, wide;
  for (int i = 0; i < 81; ++i) cyrillic += "\u0436";  // two bytes each
  for (int i = 0; i < 81; ++i) wide += "\u9f8d";      // three bytes, two columns each
  for (const std::string& name : {ascii, cyrillic, wide}) {
    const flow_test::Run run = Given(name);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["name"], name);
    const flow_test::Run longer = Given(name + name.substr(0, name.size() / 81));
    EXPECT_EQ(longer.status, 64);
    EXPECT_EQ(longer.err.substr(0, longer.err.find('\n')),
              "horoscope: --name: a name has at most 81 characters");
  }
}

TEST(ControlEdges, ATypedNameShowsItsC1ControlsAsQuestionMarks) {
  flow_test::TempDir dir("control-edges-typed");
  const flow_test::Run run = RunHoroscope(
      {}, "A\u0080B\u0085C\u009fD\u00a0E\nf\n20/7/70\n0815\nkkkkk", dir.path(), {kData});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(HoldsC1(run.out));
  EXPECT_NE(run.out.find("\nA?B?C?D\u00a0E was born 20/7/1970 at 0815 Hours\n"), std::string::npos)
      << run.out;
}

TEST(ControlEdges, MessagesQuoteTheCommandLineWithItsC1ControlsAsQuestionMarks) {
  flow_test::TempDir dir("control-edges-messages");
  const struct {
    std::vector<std::string> args;
    std::string quoted;  // as the message shows it
  } cases[] = {
      {{"--longitude", "0", "--zone", "Europe/\u009b2J"}, "--zone Europe/?2J"},
      {{"--place", "Lon\u0080don"}, "--place Lon?don"},
      {{"--encoding", "utf-\u009f8"}, "utf-?8"},
      {{"--\u009b2J"}, "--?2J"},
      {{"--longitude", "1\u00855"}, "1?5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quoted);
    const flow_test::Run run = RunHoroscope(c.args, "", dir.path());
    EXPECT_EQ(run.status, 64);
    EXPECT_FALSE(HoldsC1(run.err)) << run.err;
    EXPECT_NE(run.err.substr(0, run.err.find('\n')).find(c.quoted), std::string::npos) << run.err;
  }
}

// A line feed or a tab in a value would split the message that quotes it, or shift its
// columns: each is shown as its picture (◙, ○), so that every message is one line.
TEST(ControlEdges, AMessageThatQuotesAValueIsOneLine) {
  flow_test::TempDir dir("control-edges-lines");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--longitude", "0", "--zone", "Asia/\nShanghai"},
       "--zone Asia/\u25d9Shanghai: not a time zone of the system's tz database (names such as "
       "Asia/Shanghai or America/New_York)"},
      {{"--place", "Lha\tsa\n"},
       "--place Lha\u25cbsa\u25d9: no place of that name is known; give a city, with its region "
       "or country after a comma, or give --longitude and --zone"},
      {{"--place", "Beijing,\nJapan"},
       "--place Beijing,\u25d9Japan: no place of that name is known there; Beijing is in China"},
      {{"--longitude", "1\n5", "--zone", "UTC"},
       "--longitude 1\u25d95: not a longitude (degrees from -180 to 180, east positive, or "
       "followed by E or W)"},
      {{"--encoding", "utf\t8"}, "unknown encoding utf\u25cb8 (cp437 or utf-8)"},
      {{"--a\nb"}, "unknown option --a\u25d9b"},
      {{"x\ty\n"}, "unexpected argument x\u25cby\u25d9"},
      {{"--births", "no\nsuch", "--format", "json"},
       "Unable to read no\u25d9such: No such file or directory"},
      // The other controls as the screen shows them, as before.
      {{"--births", "no\rsuch\x1b", "--format", "csv"},
       "Unable to read no\u266asuch\u2190: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const flow_test::Run run = RunHoroscope(c.args, "", dir.path());
    EXPECT_NE(run.status, 0);
    const size_t end = run.err.find('\n');
    EXPECT_EQ(run.err.substr(0, end), "horoscope: " + c.message);
    // Then nothing, or the synopsis of a command line that cannot be understood.
    const std::string rest = run.err.substr(end + 1);
    EXPECT_TRUE(rest.empty() || rest.starts_with("Usage: horoscope ")) << rest;
  }
  // A destination the screen names, in code page 437, where byte 10 can only be a line feed:
  // what it has no picture for is '?'.
  const flow_test::Run print = RunHoroscope({"--print", "no/such\nfolder\t"},
                                            "Ann\nf\n20/7/70\n0815\nkkkkkk", dir.path(), {kData});
  EXPECT_EQ(print.status, 2);
  EXPECT_NE(print.out.find("\nUnable to operate file/device \"no/such?folder?\": No such file or "
                           "directory - Aborting\n"),
            std::string::npos)
      << print.out.substr(print.out.size() - std::min<size_t>(print.out.size(), 300));
}

}  // namespace
