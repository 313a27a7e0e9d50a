// The one-shot forms from outside: the details read as leniently as the dialogue reads them,
// a closed standard output told as a failure for every form, and long values cut in messages.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using flow_test::RunHoroscope;
using Json = nlohmann::json;

// The exit status is checked with EXPECT, which doesn't leave the function, so after a failed run
// the parse still happens. Json::parse throws on output that isn't JSON, and that ends the calling
// test.
Json Chart(const std::vector<std::string>& args, const flow_test::TempDir& dir) {
  std::vector<std::string> all = args;
  all.insert(all.end(), {"--format", "json"});
  const flow_test::Run run = RunHoroscope(all, "", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  return Json::parse(run.out);
}

TEST(OneShotForms, LenientDetailsGiveTheChartOfTheStrictOnes) {
  flow_test::TempDir dir("oneshot-lenient");
  const Json strict = Chart({"--name", "Ann", "--sex", "f", "--born", "1970-07-20T08:15"}, dir);
  // The third pair carries 59 seconds and must still give the strict chart: with no place, "born"
  // is the only field in which they may show.
  for (const auto& [sex, born] :
       std::vector<std::pair<std::string, std::string>>{{"F", "1970-07-20 08:15"},
                                                        {"female", "1970-7-20T8:15"},
                                                        {"Fem", "1970-07-20T08:15:59"}}) {
    SCOPED_TRACE(sex + " " + born);
    Json lenient = Chart({"--name", "Ann", "--sex", sex, "--born", born}, dir);
    EXPECT_EQ(lenient["born"], born);  // as given
    // "born" echoes the typed text, so it is levelled once checked. The comparison of whole
    // objects then covers every other field, including ones added later.
    lenient["born"] = strict["born"];
    EXPECT_EQ(lenient, strict);
  }
  // The seconds count where the clock is read at a place: the true solar time moves with them.
  const Json at0 =
      Chart({"--name", "T", "--sex", "m", "--born", "1980-01-20T08:15", "--place", "Lhasa"}, dir);
  const Json at59 =
      Chart({"--name", "T", "--sex", "m", "--born", "1980-01-20 8:15:59", "--place", "Lhasa"}, dir);
  // Reads HH:MM:SS at fixed positions, so each part needs two digits: "08:15:59" gives 8 * 3600 +
  // 15 * 60 + 59 = 29759. The date isn't counted, so both solar times must fall on the same day
  // for their difference to hold.
  const auto seconds = [](const Json& j) {
    const std::string t = j["true_solar_time"];
    return std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 +
           std::stoi(t.substr(6, 2));
  };
  EXPECT_EQ(seconds(at59) - seconds(at0), 59);
  for (const Json* j : {&at0, &at59}) {
    // Position 11 is just past a date such as "1980-01-20" and its separator, which leaves HH:MM.
    // The chart must use the minute the solar time is in, with the seconds dropped and not
    // rounded.
    EXPECT_EQ((*j)["chart_time"].get<std::string>().substr(11),
              (*j)["true_solar_time"].get<std::string>().substr(0, 5));
  }
}

TEST(OneShotForms, AClosedStandardOutputIsStatus2ForEveryForm) {
  flow_test::TempDir dir("oneshot-closed");
  // The stream is a temporary, destroyed at the end of this statement, so the table is flushed and
  // closed before a run reads it.
  std::ofstream(dir.path() / "births.csv") << "name,sex,born\nAnn,f,1970-07-20T08:15\n";
  flow_test::Launch closed;
  // Descriptor 1 is standard output.
  closed.closed = {1};
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--format", "text"},
                                               {"--format", "json"},
                                               {"--format", "html"},
                                               {"--births", "births.csv", "--format", "json"},
                                               {"--births", "births.csv", "--format", "csv"}}) {
    std::vector<std::string> all = args;
    // The first three cases name only a format and get one person's details here; the --births
    // cases are complete as listed.
    if (args[0] == "--format")
      all = {"--name", "Ann", "--sex", "f", "--born", "1970-07-20T08:15", args[0], args[1]};
    const flow_test::Run run = RunHoroscope(all, "", dir.path(), {}, closed);
    EXPECT_EQ(run.status, 2) << args[1];
    EXPECT_EQ(run.err, "horoscope: Unable to write to standard output: Bad file descriptor\n")
        << args[1];
  }
  // A full device: the table's charts are a failure too.
  flow_test::Launch full;
  // Opening /dev/full succeeds and writing to it fails for lack of space, so unlike a closed
  // descriptor the fault appears only once output is really written out.
  full.stdoutPath = "/dev/full";
  for (const char* form : {"json", "csv"}) {
    const flow_test::Run run =
        RunHoroscope({"--births", "births.csv", "--format", form}, "", dir.path(), {}, full);
    EXPECT_EQ(run.status, 2) << form;
    EXPECT_EQ(run.err, "horoscope: Unable to write to standard output: No space left on device\n")
        << form;
  }
}

TEST(OneShotForms, ALongValueIsCutInTheMessage) {
  flow_test::TempDir dir("oneshot-long");
  // Linux refuses a single argument of more than 128 KiB, so a much longer value would stop the
  // program from starting at all.
  const std::string place(100000, 'x');
  const std::string cut = std::string(80, 'x') + "...";
  // The cut keeps 80 characters and adds "...". For an unknown option the two dashes count, which
  // leaves 78 of the x's.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--place", place},
       "--place " + cut +
           ": no place of that name is known; give a city, with its region or country after a "
           "comma, or give --longitude and --zone"},
      {{"--longitude", "10", "--zone", place},
       "--zone " + cut +
           ": not a time zone of the system's tz database (names such as Asia/Shanghai or "
           "America/New_York)"},
      {{"--" + place}, "unknown option --" + std::string(78, 'x') + "..."},
      {{place}, "unexpected argument " + cut},
      {{"--encoding", place}, "unknown encoding " + cut + " (cp437 or utf-8)"},
      {{"--births", place, "--format", "json"}, "Unable to read " + cut + ": File name too long"},
  };
  for (const auto& c : cases) {
    const flow_test::Run run = RunHoroscope(c.args, "", dir.path());
    // Only the first line is compared; the size limit below covers whatever follows it, so the
    // long value can't come back whole there.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "horoscope: " + c.message);
    EXPECT_LT(run.err.size(), 600u);
  }
  // A destination the screen names: cut too, where names of 80 characters stay whole.
  for (const size_t length : {80, 5000}) {
    const flow_test::Run run = RunHoroscope({"--print", std::string(length, 'd')},
                                            "Ann\nf\n20/7/70\n0815\nkkkkkk", dir.path());
    EXPECT_EQ(run.status, 2);
    const std::string shown = std::string(80, 'd') + (length > 80 ? "..." : "");
    // The message is looked for in standard output, where the dialogue's screen goes. On failure
    // the last 300 characters are shown, and the min keeps the start from wrapping below zero when
    // the output is shorter.
    EXPECT_NE(run.out.find("Unable to operate file/device \"" + shown + "\": "), std::string::npos)
        << run.out.substr(run.out.size() - std::min<size_t>(run.out.size(), 300));
    // Two uncut copies of the 5000-character name would already break this limit.
    EXPECT_LT(run.out.size(), 8000u);
  }
}

}  // namespace
