// A table of births charted in one run (--births), through the real program: each record of
// its JSON Lines equal to the one-shot JSON of that birth, each refusal worded as the one-shot
// refusal of the same values, the CSV's figures those of the one-shot JSON, both input forms
// alike, the options that do not go with a table, an output pipe closed early, and memory that
// does not grow with it.
#include <csv.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

extern char** environ;

namespace {

using flow_test::RunHoroscope;
using Json = nlohmann::json;

struct Row {
  std::string name, sex, born;
  std::optional<std::string> place = {}, longitude = {}, zone = {};
};

// Good rows and bad ones: lenient forms, a place, a longitude and zone, summer time, the last
// minute served, a name with a comma, quotes and Chinese characters; a sex, a date, a place, a
// longitude and a zone refused, a clock time that never showed, a missing cell, two faults.
const std::vector<Row> kRows = {
    {"Ann", "f", "1970-07-20T08:15"},
    {"Lee, Bo", "Male", "1962-3-5 14:30"},
    {"Zoë \"Q\" 龍", "F", "2005-07-20T11:05:30"},
    {"Tenzin", "m", "1980-01-20T08:15", "Lhasa"},
    {"Ivo", "m", "1955-06-01T00:20", {}, "13.4", "Europe/Berlin"},
    {"Amy", "female", "2021-07-14T02:30", "New York"},
    {"Kim", "m", "1990-12-31T23:59", {}, "127E"},
    {"Ivy", "f", "2099-12-31T23:59"},
    {"Bo", "x", "1970-07-20T08:15"},
    {"Cy", "m", "1991-02-30T10:00"},
    {"Amy", "f", "2021-03-14T02:30", "New York"},
    {"Di", "f", "1970-01-01T00:00", "Nowhereville"},
    {"Ed", "m", "1970-01-01T00:00", "Lhasa", "91"},
    {"Flo", "f", "1970-01-01T00:00", {}, {}, "Asia/Tokyo"},
    {"   ", "m", "1970-01-01T00:00"},
    {"Gus", "m", "1970-01-01T00:00", {}, "200E", "Asia/Tokyo"},
    {"Hal", "m", "1970-01-01T00:00", {}, "10", "Mars/Olympus"},
    {"Ida", "", "1970-01-01T00:00"},
    {"Jo", "m", "1970-01-01T08:60"},
    // Two faults in one row: the one the command line names first (the values as they are
    // read, then the place's sources, then a missing detail, then the almanac's end).
    {"Lu", "", "1970-13-01T00:00"},
    {"Mo", "m", "1995-01-01T00:00", {}, "10"},
    {"Ned", "", "1970-01-01T00:00", {}, "10"},
    // A value quoted in the reason, with controls that would act on a terminal.
    {"Ola", "f", "1970-01-01T00:00", "Lon\x1b[31mdon\x07"},
};

std::string Quoted(const std::string& cell) {
  std::string out = "\"";
  for (char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The table as CSV, every cell quoted, an empty cell for one the row leaves out; and a row
// of the wrong size after it.
std::string Csv(const std::vector<Row>& rows) {
  std::string table = "name,sex,born,place,longitude,zone\n";
  for (const Row& r : rows) {
    table += Quoted(r.name) + "," + (r.sex.empty() ? "" : Quoted(r.sex)) + "," + Quoted(r.born);
    for (const auto* cell : {&r.place, &r.longitude, &r.zone}) {
      table += "," + (*cell ? Quoted(**cell) : "");
    }
    table += "\n";
  }
  return table + "x,y\n";
}

// The same as JSON Lines, and a line that is not JSON after it.
std::string JsonLines(const std::vector<Row>& rows) {
  std::string table;
  for (const Row& r : rows) {
    Json j = {{"name", r.name}, {"born", r.born}};
    if (!r.sex.empty()) j["sex"] = r.sex;
    if (r.place) j["place"] = *r.place;
    if (r.longitude) j["longitude"] = *r.longitude;
    if (r.zone) j["zone"] = *r.zone;
    table += j.dump() + "\n";
  }
  return table + "not json\n";
}

// The one-shot command line of a row, with the run's options; the run's --zone for a row
// with a place and no zone of its own.
std::vector<std::string> OneShot(const Row& r, const std::vector<std::string>& run,
                                 const std::optional<std::string>& runZone) {
  std::vector<std::string> args = {"--name", r.name, "--born", r.born, "--format", "json"};
  if (!r.sex.empty()) args.insert(args.end(), {"--sex", r.sex});
  if (r.place) args.insert(args.end(), {"--place", *r.place});
  if (r.longitude) args.insert(args.end(), {"--longitude", *r.longitude});
  const std::optional<std::string> zone = r.zone                     ? r.zone
                                          : (r.place || r.longitude) ? runZone
                                                                     : r.zone;
  if (zone) args.insert(args.end(), {"--zone", *zone});
  args.insert(args.end(), run.begin(), run.end());
  return args;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ExpectEachLineIsItsOneShot(const std::vector<std::string>& run,
                                const std::optional<std::string>& runZone) {
  flow_test::TempDir dir("births");
  std::ofstream(dir.path() / "births.csv") << Csv(kRows);
  std::ofstream(dir.path() / "births.jsonl") << JsonLines(kRows);
  std::vector<std::string> zone;
  if (runZone) zone = {"--zone", *runZone};
  std::vector<std::string> fromCsv = {"--births", "births.csv", "--format", "json"};
  fromCsv.insert(fromCsv.end(), run.begin(), run.end());
  fromCsv.insert(fromCsv.end(), zone.begin(), zone.end());
  std::vector<std::string> fromJson = fromCsv;
  fromJson[1] = "-";
  const flow_test::Run csv = RunHoroscope(fromCsv, "", dir.path());
  const flow_test::Run json =
      RunHoroscope(fromJson, flow_test::Slurp(dir.path() / "births.jsonl"), dir.path());
  const std::vector<std::string> csvLines = LinesOf(csv.out), jsonLines = LinesOf(json.out);
  ASSERT_EQ(csvLines.size(), kRows.size() + 1) << csv.out << csv.err;
  ASSERT_EQ(jsonLines.size(), kRows.size() + 1) << json.out << json.err;
  size_t refused = 1;  // the last line of each
  for (size_t i = 0; i < kRows.size(); ++i) {
    const Row& r = kRows[i];
    SCOPED_TRACE(r.name + " " + r.born);
    const flow_test::Run alone = RunHoroscope(OneShot(r, run, runZone), "", dir.path());
    const Json fromTable = Json::parse(jsonLines[i]);
    if (alone.status == 0) {
      EXPECT_EQ(fromTable, Json::parse(alone.out));
    } else {
      ASSERT_EQ(alone.status, 64) << alone.err;
      const std::string reason = alone.err.substr(11, alone.err.find('\n') - 11);
      EXPECT_EQ(fromTable, (Json{{"line", i + 1}, {"error", reason}}));
      EXPECT_EQ(jsonLines[i], nlohmann::ordered_json({{"line", i + 1}, {"error", reason}}).dump());
      ++refused;
    }
    // The CSV table gives the same, a line further down for its header.
    Json fromCsvTable = Json::parse(csvLines[i]);
    if (fromCsvTable.contains("line")) fromCsvTable["line"] = fromCsvTable["line"].get<int>() - 1;
    EXPECT_EQ(fromCsvTable, fromTable);
  }
  EXPECT_EQ(csvLines.back(), "{\"line\":" + std::to_string(kRows.size() + 2) +
                                 ",\"error\":\"the row has 2 fields where the header names 6\"}");
  EXPECT_EQ(jsonLines.back(),
            "{\"line\":" + std::to_string(kRows.size() + 1) +
                ",\"error\":\"the line is not a JSON object (one a line, in UTF-8)\"}");
  for (const flow_test::Run* r : {&csv, &json}) {
    EXPECT_EQ(r->status, 65);
    EXPECT_EQ(r->err, "horoscope: " + std::to_string(refused) + " of the " +
                          std::to_string(kRows.size() + 1) +
                          " births could not be charted; the output says why in their place\n");
  }
  // Some of each, so that neither half of the comparison is empty.
  EXPECT_GE(refused, 3u);
  EXPECT_LE(refused, kRows.size() + 1 - 3);
}

TEST(Births, EachLineIsTheOneShotJsonOfItsBirth) { ExpectEachLineIsItsOneShot({}, {}); }

TEST(Births, EachLineIsTheOneShotJsonOfItsBirthBySolarTermsAndTheRunsZone) {
  ExpectEachLineIsItsOneShot({"--solar-terms", "--day-starts-at-23"}, "Asia/Seoul");
}

TEST(Births, EachLineIsTheOneShotJsonOfItsBirthWithTheOriginalAlmanac) {
  // Births after 1990 refused, as --born refuses them with --legacy-almanac.
  ExpectEachLineIsItsOneShot({"--legacy-almanac"}, {});
}

// The fields of each record of a CSV text, read by libcsv.
std::vector<std::vector<std::string>> CsvRecords(const std::string& text) {
  struct Reading {
    std::vector<std::vector<std::string>> records{{}};
  } reading;
  csv_parser parser;
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
  const auto field = [](void* s, size_t n, void* data) {
    static_cast<Reading*>(data)->records.back().emplace_back(static_cast<char*>(s), n);
  };
  const auto end = [](int, void* data) { static_cast<Reading*>(data)->records.emplace_back(); };
  EXPECT_EQ(csv_parse(&parser, text.data(), text.size(), field, end, &reading), text.size());
  EXPECT_EQ(csv_fini(&parser, field, end, &reading), 0);
  csv_free(&parser);
  reading.records.pop_back();
  return reading.records;
}

TEST(Births, TheCsvHoldsTheFiguresOfTheOneShotJson) {
  flow_test::TempDir dir("births-csv");
  for (bool solar : {false, true}) {
    SCOPED_TRACE(solar ? "by the solar terms" : "by the moon");
    std::vector<std::string> run = {"--births", "-", "--format", "csv"};
    if (solar) run.push_back("--solar-terms");
    const flow_test::Run table = RunHoroscope(run, Csv(kRows), dir.path());
    EXPECT_EQ(table.status, 65);
    const std::vector<std::vector<std::string>> records = CsvRecords(table.out);
    ASSERT_EQ(records.size(), kRows.size() + 2);
    std::vector<std::string> header = {"line", "name", "sex", "born", "chart_time"};
    const char* pillars[4] = {"hour", "day", "month", "year"};
    for (const char* p : pillars) {
      for (const char* part : {"_stem", "_branch", "_stem_name", "_branch_name"}) {
        header.push_back(std::string(p) + part);
      }
    }
    header.insert(header.end(), {"wood", "fire", "earth", "metal", "water", "year_animal",
                                 "month_animal", "day_animal"});
    if (solar) {
      for (const char* p : pillars) header.push_back(std::string(p) + "_ten_god");
      header.insert(header.end(),
                    {"luck_direction", "luck_start_years", "luck_start_months", "luck_start_days"});
    }
    header.push_back("error");
    EXPECT_EQ(records[0], header);
    for (size_t i = 0; i < kRows.size(); ++i) {
      const std::vector<std::string>& got = records[i + 1];
      ASSERT_EQ(got.size(), header.size());
      std::vector<std::string> args = OneShot(
          kRows[i], solar ? std::vector<std::string>{"--solar-terms"} : std::vector<std::string>{},
          {});
      const flow_test::Run alone = RunHoroscope(args, "", dir.path());
      std::vector<std::string> wanted = {std::to_string(i + 2)};
      if (alone.status != 0) {
        wanted.resize(header.size() - 1);
        wanted.push_back(alone.err.substr(11, alone.err.find('\n') - 11));
        EXPECT_EQ(got, wanted);
        continue;
      }
      const Json j = Json::parse(alone.out);
      const auto text = [](const Json& v) {
        return v.is_string() ? v.get<std::string>() : v.dump();
      };
      wanted.insert(wanted.end(),
                    {text(j["name"]), text(j["sex"]), text(j["born"]), text(j["chart_time"])});
      for (const char* p : pillars) {
        for (const char* key : {"stem", "branch", "stem_name", "branch_name"}) {
          wanted.push_back(text(j["pillars"][p][key]));
        }
      }
      for (const char* e : {"Wood", "Fire", "Earth", "Metal", "Water"}) {
        wanted.push_back(text(j["elements"][e]));
      }
      for (const char* a : {"year_animal", "month_animal", "day_animal"})
        wanted.push_back(text(j[a]));
      if (solar) {
        for (const char* p : pillars) wanted.push_back(text(j["ten_gods"][p]["stem"]));
        wanted.push_back(text(j["luck"]["direction"]));
        for (const char* part : {"years", "months", "days"}) {
          wanted.push_back(text(j["luck"]["start"][part]));
        }
      }
      wanted.push_back("");
      EXPECT_EQ(got, wanted) << kRows[i].name;
    }
    std::vector<std::string> last(header.size(), "");
    last[0] = std::to_string(kRows.size() + 2);
    last.back() = "the row has 2 fields where the header names 6";
    EXPECT_EQ(records.back(), last);
  }
}

TEST(Births, AReasonIsTheOneShotMessageAsTheScreenShowsIt) {
  // A table from a spreadsheet kept in Latin-1 (ü as the byte FC) and cells with controls:
  // the reasons quote them as the one-shot message does, the controls as their pictures (line
  // feed and tab too) and what is not UTF-8 as '?', so that the output is UTF-8, a reason is
  // one line and nothing in it acts on a terminal.
  flow_test::TempDir dir("births-shown");
  const struct {
    std::string place, zone;
    std::string reason;
  } cases[] = {
      {"Z\xFCrich", "",
       "--place Z?rich: no place of that name is known; give a city, with its region or "
       "country after a comma, or give --longitude and --zone"},
      {"Lon\x1b[2Jdon\x07\x7f", "",
       "--place Lon\u2190[2Jdon\u2022\u2302: no place of that name is known; give a city, with "
       "its region or country after a comma, or give --longitude and --zone"},
      {"Lhasa", "Asia/\x1b]0;x\x07Tokyo\xC2\x9B",
       "--zone Asia/\u2190]0;x\u2022Tokyo?: not a time zone of the system's tz database (names "
       "such as Asia/Shanghai or America/New_York)"},
      // A line feed, a carriage return and a tab in a quoted cell: the reason stays one line.
      {"Lha\nsa\r\n\tX", "",
       "--place Lha\u25d9sa\u266a\u25d9\u25cbX: no place of that name is known; give a city, "
       "with its region or country after a comma, or give --longitude and --zone"},
      {"Lhasa", "Asia/\tTokyo\n",
       "--zone Asia/\u25cbTokyo\u25d9: not a time zone of the system's tz database (names such "
       "as Asia/Shanghai or America/New_York)"},
  };
  std::string table = "name,sex,born,place,zone\n";
  std::vector<size_t> starts;  // the line each row starts on, counting those inside its cells
  for (const auto& c : cases) {
    starts.push_back(1 + static_cast<size_t>(std::count(table.begin(), table.end(), '\n')));
    table += "Ann,f,1970-07-20T08:15," + Quoted(c.place) + "," +
             (c.zone.empty() ? "" : Quoted(c.zone)) + "\n";
  }
  const flow_test::Run json =
      RunHoroscope({"--births", "-", "--format", "json"}, table, dir.path());
  const flow_test::Run csv = RunHoroscope({"--births", "-", "--format", "csv"}, table, dir.path());
  EXPECT_EQ(json.status, 65);
  const std::vector<std::string> lines = LinesOf(json.out);
  const std::vector<std::vector<std::string>> records = CsvRecords(csv.out);
  ASSERT_EQ(lines.size(), std::size(cases));
  ASSERT_EQ(records.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    std::vector<std::string> alone = {"--name",           "Ann",      "--sex", "f",       "--born",
                                      "1970-07-20T08:15", "--format", "json",  "--place", c.place};
    if (!c.zone.empty()) alone.insert(alone.end(), {"--zone", c.zone});
    const flow_test::Run one = RunHoroscope(alone, "", dir.path());
    EXPECT_EQ(one.err, "horoscope: " + c.reason + "\n");
    EXPECT_EQ(lines[i], nlohmann::ordered_json({{"line", starts[i]}, {"error", c.reason}}).dump());
    EXPECT_EQ(records[i + 1].back(), c.reason);
  }
}

TEST(Births, ATableOfGoodRowsEndsWithStatus0AndAnEmptyOneWithTheHeader) {
  flow_test::TempDir dir("births-good");
  const flow_test::Run good = RunHoroscope({"--births", "-", "--format", "json"},
                                           "name,sex,born\nAnn,f,1970-07-20T08:15\n", dir.path());
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.err, "");
  EXPECT_EQ(LinesOf(good.out).size(), 1u);
  const flow_test::Run empty = RunHoroscope({"--births", "-", "--format", "csv"}, "", dir.path());
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out.find('\n'), empty.out.size() - 1);
  EXPECT_TRUE(empty.out.starts_with("line,name,sex,born,chart_time,hour_stem,"));
  EXPECT_TRUE(empty.out.ends_with(",day_animal,error\n"));
}

TEST(Births, OptionsThatDoNotGoWithATableAndATableThatCannotBeRead) {
  flow_test::TempDir dir("births-refused");
  std::ofstream(dir.path() / "t.csv") << "name,sex,born\n";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"--births", "t.csv"}, 64, "--births needs --format json or --format csv"},
      {{"--births", "t.csv", "--format", "html"},
       64,
       "--births needs --format json or --format csv"},
      {{"--births", "t.csv", "--format", "text"},
       64,
       "--births needs --format json or --format csv"},
      {{"--format", "csv", "--name", "A", "--sex", "m", "--born", "1970-07-20T08:15"},
       64,
       "--format csv writes a table of births: it needs --births"},
      {{"--births", "t.csv", "--format", "json", "--name", "A"},
       64,
       "--births takes the querents from its table: --name, --sex and --born cannot be used "
       "with it"},
      {{"--births", "t.csv", "--format", "json", "--place", "Lhasa"},
       64,
       "--births takes the place of each birth from its table (place, longitude, zone): "
       "--place cannot be used with it"},
      {{"--births", "t.csv", "--format", "json", "--longitude", "10", "--zone", "UTC"},
       64,
       "--births takes the place of each birth from its table (place, longitude, zone): "
       "--longitude cannot be used with it"},
      {{"--births", "t.csv", "--format", "csv", "--menu"},
       64,
       "--births writes the charts to standard output: it cannot be used with --menu"},
      {{"--births", "t.csv", "--format", "csv", "--print", "PRN"},
       64,
       "--births writes the charts to standard output: it cannot be used with --print"},
      {{"--births="}, 64, "option --births needs a file, or - for standard input"},
      {{"--b", "t.csv"}, 64, "option '--b' is ambiguous; possibilities: '--born' '--births'"},
      {{"--births", "none.csv", "--format", "json"},
       66,
       "Unable to read none.csv: No such file or directory"},
      {{"--births", ".", "--format", "csv"}, 66, "Unable to read .: Is a directory"},
  };
  for (const auto& c : cases) {
    const flow_test::Run run = RunHoroscope(c.args, "", dir.path());
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "horoscope: " + c.message);
    if (c.status == 64) {
      EXPECT_EQ(run.out, "") << c.message;
    }
  }
  // The table's zone for a row with a place: --zone alone is taken with --births.
  EXPECT_EQ(RunHoroscope({"--births", "t.csv", "--format", "json", "--zone", "Asia/Tokyo"}, "",
                         dir.path())
                .status,
            0);
}

TEST(Births, AClosedStandardInputIsATableThatCannotBeRead) {
  // Not an empty table charted with status 0: the table was never there to be read.
  flow_test::TempDir dir("births-no-input");
  flow_test::Launch closed;
  closed.closed = {0};
  for (const char* form : {"json", "csv"}) {
    const flow_test::Run run =
        RunHoroscope({"--births", "-", "--format", form}, "", dir.path(), {}, closed);
    EXPECT_EQ(run.status, 66) << form;
    EXPECT_EQ(run.err, "horoscope: Unable to read standard input: Bad file descriptor\n") << form;
    EXPECT_EQ(run.out, "") << form;
  }
}

// A table of `rows` births, each a different day.
std::string GeneratedTable(int rows) {
  std::string table = "name,sex,born\n";
  char line[80];
  for (int i = 0; i < rows; ++i) {
    std::snprintf(line, sizeof line, "Querent %d,%c,%04d-%02d-%02dT%02d:%02d\n", i,
                  i % 2 ? 'm' : 'f', 1902 + i % 198, 1 + i % 12, 1 + i % 28, i % 24, i % 60);
    table += line;
  }
  return table;
}

// How the program ends when the reader of its output stops after the first bytes, as
// `| head -1` does, with SIGPIPE left at its default or ignored; and what it said.
struct EarlyClose {
  int signal = 0;   // the signal that ended it
  int status = -1;  // or its exit status
  std::string err;
};
EarlyClose ReadAFewBytes(const std::filesystem::path& dir, const std::string& table,
                         bool ignorePipeSignal) {
  int pipeEnds[2];
  EXPECT_EQ(::pipe(pipeEnds), 0);
  const std::string err = (dir / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  if (!ignorePipeSignal) sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // An ignored signal stays ignored in the program: this process ignores it while it starts it.
  void (*saved)(int) = std::signal(SIGPIPE, ignorePipeSignal ? SIG_IGN : SIG_DFL);
  const std::string program = SUITE_BINARY_DIR "/bin/horoscope";
  std::vector<std::string> args = {program, "--births", table, "--format", "json"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ), 0);
  std::signal(SIGPIPE, saved);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeEnds[1]);
  char first[100];
  EXPECT_GT(::read(pipeEnds[0], first, sizeof first), 0);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EarlyClose ended;
  if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
  ended.err = flow_test::Slurp(err);
  return ended;
}

TEST(Births, AnOutputPipeClosedEarlyEndsTheRunAsOtherToolsDo) {
  // By SIGPIPE and without a word, as cat or sort in a pipeline; where the signal is ignored,
  // with status 2 and the reason, as for a full disk.
  flow_test::TempDir dir("births-pipe");
  const std::string table = (dir.path() / "births.csv").string();
  std::ofstream(table) << GeneratedTable(20000);
  const EarlyClose byDefault = ReadAFewBytes(dir.path(), table, false);
  EXPECT_EQ(byDefault.signal, SIGPIPE);
  EXPECT_EQ(byDefault.err, "");
  const EarlyClose ignored = ReadAFewBytes(dir.path(), table, true);
  EXPECT_EQ(ignored.signal, 0);
  EXPECT_EQ(ignored.status, 2);
  EXPECT_EQ(ignored.err, "horoscope: Unable to write to standard output: Broken pipe\n");
}

TEST(Births, MemoryStaysFlatHoweverLongTheTable) {
  // The program's peak memory for a table of 1,000 births and for one of 60,000 (about 2 MB
  // of input and 90 MB of output, written to /dev/null): the same within a megabyte. Freed
  // memory is reused at once under AddressSanitizer too (no quarantine).
  flow_test::TempDir dir("births-memory");
  std::ofstream(dir.path() / "short.csv") << GeneratedTable(1000);
  std::ofstream(dir.path() / "long.csv") << GeneratedTable(60000);
  flow_test::Launch discard;
  discard.stdoutPath = "/dev/null";
  const std::vector<std::string> env = {"ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=0"};
  long peaks[2] = {};
  for (int i = 0; i < 2; ++i) {
    const flow_test::Run run = RunHoroscope(
        {"--births", i == 0 ? "short.csv" : "long.csv", "--format", "json", "--solar-terms"}, "",
        dir.path(), env, discard);
    ASSERT_EQ(run.status, 0) << run.err;
    peaks[i] = run.peakKilobytes;
  }
  EXPECT_GT(peaks[0], 0);
  EXPECT_LT(peaks[1] - peaks[0], 1024) << peaks[0] << " KB against " << peaks[1] << " KB";
  std::printf("peak memory %ld KB for 1,000 births, %ld KB for 60,000\n", peaks[0], peaks[1]);
}

}  // namespace
