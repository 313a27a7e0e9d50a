// The one-shot reading through the real program, without a terminal: the JSON parses, every
// key changes(1) lists is there, a cast by coins or yarrow reads as its lines do, bad values
// give status 64 and missing texts a reason.
#include "app/one_shot.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"
#include "common/testing/shell.h"
#include "consult/cast_method.h"
#include "testing/scripted_random_source.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_shell::Quote;
using testing_shell::RunShell;

const std::string kBinary = SUITE_BINARY_DIR "/bin/changes";

// What one run left behind. The status stays -1 until the shell has reported one.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs the program with `args`, standard input from /dev/null (no terminal anywhere), in a
// scratch directory, with the extra environment `env`.
Outcome Changes(const std::vector<std::string>& args, const std::string& env = "") {
  const fs::path dir = testing_files::MakeScratchDir("changes_one_shot");
  // `env` is pasted in unquoted, as shell assignments in front of the program, so a caller must
  // quote the values itself.
  std::string command = "cd " + Quote(dir.string()) + " && " + env + " " + Quote(kBinary);
  // Quoting each argument lets spaces, quotation marks and UTF-8 reach the program unchanged.
  for (const std::string& arg : args) command += " " + Quote(arg);
  Outcome run;
  std::string ignored;
  // The redirections belong to the program's command, which runs after cd, so "out" and "err" land
  // in the scratch directory. Keeping them apart lets the tests require that one of them is empty.
  run.status = RunShell("( " + command + " </dev/null >out 2>err )", ignored);
  std::ifstream out(dir / "out"), err(dir / "err");
  run.out.assign(std::istreambuf_iterator<char>(out), {});
  run.err.assign(std::istreambuf_iterator<char>(err), {});
  fs::remove_all(dir);
  return run;
}

// The keys of the JSON object as changes(1) lists them: the tags of its subsection "JSON
// output", "a.b" for key b of object a.
std::vector<std::string> DocumentedKeys() {
  // If the page cannot be opened the loop never runs and the list is empty, which the caller
  // asserts against; otherwise a wrong path would blur the comparison.
  std::ifstream page(SUITE_SOURCE_DIR "/changes/doc/changes.1");
  std::vector<std::string> keys;
  bool inside = false, tag = false;
  for (std::string line; std::getline(page, line);) {
    // Any section or subsection heading switches this off, except the wanted one, which switches
    // it on.
    if (line.starts_with(".SS ") || line.starts_with(".SH ")) inside = line == ".SS JSON output";
    // Only a .B line directly after .TP is a key; bold text elsewhere in the subsection is passed
    // over. ".TP" followed by ".B second.name" gives "second.name".
    if (inside && tag && line.starts_with(".B ")) keys.push_back(line.substr(3));
    // Set after the test above, so that there `tag` still speaks of the previous line.
    tag = line == ".TP";
  }
  return keys;
}

// Adds the path of each member, objects included: {"hexagram": {"number": 19}} gives "hexagram"
// and "hexagram.number". Arrays and null are recorded by name but not entered.
void KeysOf(const Json& value, const std::string& path, std::set<std::string>& keys) {
  if (!value.is_object()) return;
  for (const auto& [key, member] : value.items()) {
    const std::string name = path.empty() ? key : path + "." + key;
    keys.insert(name);
    KeysOf(member, name, keys);
  }
}

// Compares the manual page with the output both ways, so a key added to or dropped from either one
// alone fails here.
TEST(OneShotReading, EveryDocumentedKeyAndNoOther) {
  const std::vector<std::string> documented = DocumentedKeys();
  ASSERT_FALSE(documented.empty());
  const std::set<std::string> listed(documented.begin(), documented.end());
  std::set<std::string> seen;
  // With a question and without, with a hexagram they lead to and without.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--lines", "796886", "--format", "json", "--question", "Why?"},
        {"--lines", "777777", "--format", "json"}}) {
    const Outcome run = Changes(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Json j = Json::parse(run.out);
    std::set<std::string> keys;
    KeysOf(j, "", keys);
    // Checked for each run by itself: apart from the members of a null "second", a key must be
    // present even when it has no value to give.
    for (const std::string& key : documented) {
      // The keys of "second" are there when it is not null.
      if (key.starts_with("second.") && j["second"].is_null()) continue;
      EXPECT_EQ(keys.count(key), 1u) << key << " missing for " << args[1];
    }
    seen.insert(keys.begin(), keys.end());
  }
  // The union of both runs is needed here, because 777777 has no changing line and so shows none
  // of the members of "second".
  for (const std::string& key : seen) EXPECT_EQ(listed.count(key), 1u) << key << " undocumented";
  for (const std::string& key : listed) EXPECT_EQ(seen.count(key), 1u) << key << " never written";
}

TEST(OneShotReading, WhatTheJsonHolds) {
  const Outcome run =
      Changes({"--lines", "796886", "--format=json", "--question", "Zoë \"asks\" 龍?"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json j = Json::parse(run.out);
  EXPECT_EQ(j["lines"], Json::parse("[7, 9, 6, 8, 8, 6]"));
  EXPECT_EQ(j["hexagram"], Json::parse(R"({"number": 19, "name": "LIN", "title": "Approach"})"));
  EXPECT_EQ(j["changing"], Json::parse("[2, 3, 6]"));
  EXPECT_EQ(j["second"], Json::parse(R"({"number": 22, "name": "P'I", "title": "Grace"})"));
  EXPECT_EQ(j["question"], "Zoë \"asks\" 龍?");
  EXPECT_EQ(j["method"], "lines");
  ASSERT_EQ(j["line_texts"].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const std::string text = j["line_texts"][i];
    // The texts come in the order of the changing lines, and each starts with the digit of its
    // line: 2, 3, 6.
    EXPECT_EQ(text.front(), "236"[i]) << text;
  }
  // Six 8s have nothing that changes: the lists are empty, and the second hexagram and the
  // question not asked are null.
  const Outcome unchanged = Changes({"--lines", "888888", "--format", "json"});
  const Json k = Json::parse(unchanged.out);
  EXPECT_EQ(k["hexagram"]["number"], 2);
  EXPECT_TRUE(k["changing"].empty());
  EXPECT_TRUE(k["line_texts"].empty());
  EXPECT_TRUE(k["second"].is_null());
  EXPECT_TRUE(k["question"].is_null());
  // Text is the form when none is named.
  EXPECT_EQ(Changes({"--lines", "796886"}).out,
            Changes({"--lines", "796886", "--format", "text"}).out);
}

// A cast is random, so no fixed result can be expected. Its own lines are given back through
// --lines, and the two readings must agree.
TEST(OneShotReading, ACastReadsAsItsLines) {
  for (const char* method : {"coins", "yarrow"}) {
    for (int run = 0; run < 5; ++run) {
      const Outcome cast = Changes({"--cast", method, "--format", "json", "--question", "Now?"});
      ASSERT_EQ(cast.status, 0) << cast.err;
      Json j = Json::parse(cast.out);
      EXPECT_EQ(j["method"], method);
      std::string lines;
      for (const Json& value : j["lines"]) {
        const int v = value;
        // Checked before the digits are joined, since --lines takes only 6 to 9 and would
        // otherwise fail with a less direct message.
        ASSERT_TRUE(v >= 6 && v <= 9) << cast.out;
        lines += std::to_string(v);
      }
      const Outcome given = Changes({"--lines", lines, "--format", "json", "--question", "Now?"});
      Json k = Json::parse(given.out);
      // The method is the one permitted difference: the second run says "lines", so it is
      // overwritten before the whole objects are compared.
      k["method"] = method;
      EXPECT_EQ(j, k) << lines;
    }
  }
}

// The lines of a one-shot cast are drawn bottom first, one byte each, as the cast at the
// terminal draws them; a source without bytes ends the run as a cast at the terminal ends.
TEST(OneShotReading, CoinsAndYarrowDrawAsTheCastDoes) {
  const std::initializer_list<std::uint8_t> bytes = {0x00, 0x07, 0x03, 0x0c, 0x05, 0x0f};
  for (const changes::CastMethod method :
       {changes::CastMethod::kCoins, changes::CastMethod::kYarrow}) {
    // A new source for each method, so both start from the first byte.
    changes::ScriptedRandomSource random(bytes);
    // OneShot is called directly with options filled in by hand, because the program itself offers
    // no way to script its random bytes.
    changes::Options options;
    options.cast = method;
    options.format = changes::ReadingForm::kJson;
    options.oneShot = true;
    std::string out, error;
    ASSERT_EQ(changes::OneShot(options, &random, out, error), changes::kExitOk) << error;
    Json expected = Json::array();
    for (const std::uint8_t byte : bytes) {
      // The line code counts from 0, so 6 is added to get the line value the JSON shows.
      expected.push_back(6 + (method == changes::CastMethod::kCoins
                                  ? changes::CoinsLineCode(byte)
                                  : changes::YarrowLineCode(byte)));
    }
    EXPECT_EQ(Json::parse(out)["lines"], expected);
    // Nothing left over, together with six matching lines, shows that each line took exactly one
    // byte.
    EXPECT_EQ(random.BytesLeft(), 0u);
  }
  // Two bytes cannot supply six lines, so the cast has to fail. The output must then stay empty,
  // without the part of a reading already drawn.
  changes::ScriptedRandomSource none({0x01, 0x02});
  none.failure = common::Failure(ENOSYS, "getrandom");
  changes::Options options;
  options.cast = changes::CastMethod::kYarrow;
  options.format = changes::ReadingForm::kText;
  options.oneShot = true;
  std::string out, error;
  EXPECT_EQ(changes::OneShot(options, &none, out, error), changes::kExitSoftware);
  EXPECT_EQ(error, "no random bytes from the system: getrandom: Function not implemented");
  EXPECT_EQ(out, "");
}

TEST(OneShotReading, BadValuesGiveStatus64) {
  // Malformed values and options that do not go together, each with the reason expected of it.
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } wrong[] = {
      {{"--lines", "79688"},
       "--lines takes the six line values 6 to 9, bottom line first (796886)"},
      {{"--lines", "796886", "--format", "xml"}, "--format takes text or json"},
      {{"--cast", "keys", "--format", "json"},
       "--format goes with --lines NNNNNN, --cast coins or yarrow, or --journal export"},
      {{"--question", "Why?"}, "--question goes with --lines, or with --cast and --format"},
      {{"--lines", "796886", "--cast", "yarrow"},
       "--lines and --cast cannot be used together: the lines are given"},
  };
  for (const auto& c : wrong) {
    const Outcome run = Changes(c.args);
    EXPECT_EQ(run.status, 64) << c.reason;
    EXPECT_EQ(run.out, "");
    // The whole of standard error is compared, so the reason must come once, with the program's
    // name before it and the hint after it.
    EXPECT_EQ(run.err, "changes: " + c.reason + "\nTry 'changes --help' for more information.\n");
  }
}

TEST(OneShotReading, AReadingThatCannotBeWrittenIsStatus1) {
  std::string out;
  // Writes to /dev/full fail with ENOSPC. Only standard output goes there, so the message can
  // still be read.
  EXPECT_EQ(RunShell("( " + Quote(kBinary) + " --lines 796886 </dev/null >/dev/full )", out), 1);
  EXPECT_EQ(out, "changes: cannot write: No space left on device\n");
}

TEST(OneShotReading, MissingTextsAreSaid) {
  const fs::path empty = testing_files::MakeScratchDir("changes_no_data");
  // An empty folder stands in for the data. The run must name the file it missed and print no part
  // of the reading.
  const Outcome run = Changes({"--lines", "796886"}, "CHANGES_DATA=" + Quote(empty.string()));
  fs::remove_all(empty);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "changes: cannot find the data file JUDGES.DAT\n");
}

}  // namespace
