// The first and the last day the almanacs serve, reached through the true solar time of a place
// rather than through the date typed: a birth late on the last day east of its zone's meridian
// falls on the next year by the sun and is refused; one a little earlier is the last day's. The
// same on the command line and in the dialogue, which asks for the date again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using flow_test::RunHoroscope;
using Json = nlohmann::json;

// 135.1 degrees east in the zone of 120: the sun comes an hour and 24 seconds before the
// clock; at the turn of the year the equation of time takes some three minutes off, so the
// true solar time is the clock's plus 57 minutes and some 24 seconds.
const std::vector<std::string> kEast = {"--longitude", "135.1", "--zone", "Asia/Shanghai"};

flow_test::Run OneShot(const std::string& born, std::vector<std::string> more) {
  flow_test::TempDir dir("almanac-edge");
  std::vector<std::string> args = {"--name", "Ann", "--sex",    "f",
                                   "--born", born,  "--format", "json"};
  args.insert(args.end(), more.begin(), more.end());
  return RunHoroscope(args, "", dir.path());
}

TEST(AlmanacEdge, TheLastDayByTheSunIsServedAndTheNextRefused) {
  const flow_test::Run last = OneShot("2099-12-31T22:50", kEast);
  ASSERT_EQ(last.status, 0) << last.err;
  const Json j = Json::parse(last.out);
  EXPECT_EQ(j["chart_time"], "2099-12-31T23:47");
  EXPECT_EQ(j["day_number"], 73050);  // 31 December 2099, counted from 30 December 1899

  const flow_test::Run next = OneShot("2099-12-31T23:30", kEast);
  EXPECT_EQ(next.status, 64);
  EXPECT_EQ(next.out, "");
  EXPECT_EQ(next.err,
            "horoscope: --born: by the sun of that place the birth falls on 2100-01-01T00:27, a "
            "day the almanac does not reach\n");
}

TEST(AlmanacEdge, TheOriginalAlmanacEndsWith1990ByTheSunToo) {
  std::vector<std::string> legacy = kEast;
  legacy.push_back("--legacy-almanac");
  const flow_test::Run last = OneShot("1990-12-31T22:50", legacy);
  ASSERT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(Json::parse(last.out)["chart_time"], "1990-12-31T23:47");
  const flow_test::Run next = OneShot("1990-12-31T23:30", legacy);
  EXPECT_EQ(next.status, 64);
  EXPECT_EQ(next.err,
            "horoscope: --born: by the sun of that place the birth falls on 1991-01-01T00:27, a "
            "day the almanac does not reach\n");
}

TEST(AlmanacEdge, TheDayBeforeTheFirstIsServedAndNoEarlierOne) {
  // 100 degrees east: the sun comes 80 minutes after the clock of the zone of 120.
  const flow_test::Run first =
      OneShot("1902-01-01T00:10", {"--longitude", "100", "--zone", "Asia/Shanghai"});
  ASSERT_EQ(first.status, 0) << first.err;
  const Json j = Json::parse(first.out);
  EXPECT_EQ(j["chart_time"], "1901-12-31T22:46");
  EXPECT_EQ(j["day_number"], 731);
  // Twelve hours and more west of a zone then twelve hours and a third east of Greenwich.
  const flow_test::Run before =
      OneShot("1902-01-01T00:10", {"--longitude", "-180", "--zone", "Pacific/Tongatapu"});
  EXPECT_EQ(before.status, 64);
  EXPECT_EQ(before.err,
            "horoscope: --born: by the sun of that place the birth falls on 1901-12-30T23:47, a "
            "day the almanac does not reach\n");
}

TEST(AlmanacEdge, TheDialogueAsksForTheDateAgainPastTheLastDay) {
  flow_test::TempDir dir("almanac-edge-dialogue");
  const std::string refused =
      "\nBy the sun of that place the birth falls on 1/1/%d, a day the almanac\n"
      "does not reach. Please give the date again.\n";
  const struct {
    std::vector<std::string> args;
    std::string answers;  // a birth past the last day by the sun, then the last day's
    std::string year;
    int dayNumber;
  } cases[] = {
      {{}, "Ann\nf\n31/12/90\n2330\n31/12/90\n2250\nkkkkkk", "1991", 33238},
      {{"--four-digit-years"}, "Ann\nf\n31/12/2099\n2330\n31/12/2099\n2250\nkkkkkk", "2100", 73050},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    std::vector<std::string> args = kEast;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const flow_test::Run run = RunHoroscope(args, c.answers, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    std::string message = refused;
    message.replace(message.find("%d"), 2, c.year);
    const size_t at = run.out.find(message);
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(message, at + 1), std::string::npos) << "refused once";
    EXPECT_EQ(run.out.substr(at + message.size(), 14), "\nDate of birth");
    EXPECT_NE(run.out.find("\nDate of birth in days past 1 Jan 1900 is " +
                           std::to_string(c.dayNumber) + "\n"),
              std::string::npos)
        << run.out;
  }
}

}  // namespace
