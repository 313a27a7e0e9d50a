// The one-shot reading through the real program, without a terminal: the JSON parses and
// holds exactly the keys changes(1) lists, with the values of the hexagrams, a cast by coins
// or yarrow reads as its lines do, a reading given a question goes to the journal, bad values
// give status 64 and missing texts a reason.
#include "app/one_shot.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "run_changes.h"
#include "testing/manual_page_keys.h"
#include "testing/scripted_random_source.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_shell::Quote;
using testing_shell::RunShell;

const std::string kBinary = SUITE_BINARY_DIR "/bin/changes";

using changes_run::Changes;
using changes_run::Outcome;

// The keys of each JSON written are those the manual page lists, no more, no fewer; those of
// an object that is null in a reading (the second hexagram when no line changes) are not
// looked for in it.
TEST(OneShotReading, EveryDocumentedKeyAndNoOther) {
  const std::set<std::string> listed = changes::testing::ManualPageKeys("JSON output");
  ASSERT_GT(listed.size(), 20u);
  std::set<std::string> seen;
  // With a question and without, with a hexagram they lead to and without.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--lines", "796886", "--format", "json", "--question", "Why?"},
        {"--lines", "777777", "--format", "json"}}) {
    const Outcome run = Changes(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(run.out);
    const std::set<std::string> keys = changes::testing::JsonKeys(j);
    EXPECT_EQ(keys, changes::testing::ListedKeysFor(listed, j)) << args[1];
    seen.insert(keys.begin(), keys.end());
  }
  EXPECT_EQ(seen, listed);
}

TEST(OneShotReading, WhatTheJsonHolds) {
  const Outcome run =
      Changes({"--lines", "796886", "--format=json", "--question", "Zoë \"asks\" 龍?"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json j = Json::parse(run.out);
  EXPECT_EQ(j["lines"], Json::parse("[7, 9, 6, 8, 8, 6]"));
  EXPECT_EQ(j["hexagram"], Json::parse(R"({"number": 19, "name": "LIN", "title": "Approach",
      "character": "臨", "pinyin": "lín", "sign": "䷒"})"));
  EXPECT_EQ(j["changing"], Json::parse("[2, 3, 6]"));
  Json second = j["second"];
  ASSERT_TRUE(second.is_object());
  EXPECT_TRUE(second["judgment"].get<std::string>().starts_with("The Judgment: "));
  second.erase("judgment");
  EXPECT_EQ(second, Json::parse(R"({"number": 22, "name": "P'I", "title": "Grace",
      "character": "賁", "pinyin": "bì", "sign": "䷕"})"));
  // Lines 2 to 4 (9, 6, 8) are thunder, 3 to 5 (6, 8, 8) earth; every line changed is heaven
  // over mountain; turned over, wind over earth.
  EXPECT_EQ(j["nuclear"], Json::parse(R"({"number": 24, "name": "FU", "title": "Return",
      "character": "復", "pinyin": "fù", "sign": "䷗"})"));
  EXPECT_EQ(j["opposite"], Json::parse(R"({"number": 33, "name": "TUN", "title": "Retreat",
      "character": "遯", "pinyin": "dùn", "sign": "䷠"})"));
  EXPECT_EQ(j["inverse"], Json::parse(R"({"number": 20, "name": "KUAN",
      "title": "Contemplation", "character": "觀", "pinyin": "guān", "sign": "䷓"})"));
  EXPECT_EQ(j["question"], "Zoë \"asks\" 龍?");
  EXPECT_EQ(j["method"], "lines");
  ASSERT_EQ(j["line_texts"].size(), 3u);
  ASSERT_EQ(j["texts"]["lines"].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const std::string text = j["line_texts"][i], paragraph = j["texts"]["lines"][i];
    EXPECT_EQ(text.front(), "236"[i]) << text;
    EXPECT_EQ(paragraph.front(), "236"[i]) << paragraph;
  }
  EXPECT_TRUE(j["texts"]["judgment"].get<std::string>().starts_with("The Judgment: "));
  EXPECT_TRUE(j["texts"]["image"].get<std::string>().starts_with("The Image: "));
  // Every key of today's JSON in today's order, the new ones beside them.
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(run.out);
  std::vector<std::string> order;
  for (auto member = ordered.begin(); member != ordered.end(); ++member) {
    order.push_back(member.key());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"lines", "hexagram", "changing", "judgment",
                                             "line_texts", "texts", "second", "nuclear",
                                             "opposite", "inverse", "question", "method"}));

  const Outcome unchanged = Changes({"--lines", "888888", "--format", "json"});
  const Json k = Json::parse(unchanged.out);
  EXPECT_EQ(k["hexagram"]["number"], 2);
  EXPECT_TRUE(k["changing"].empty());
  EXPECT_TRUE(k["line_texts"].empty());
  EXPECT_TRUE(k["second"].is_null());
  EXPECT_TRUE(k["question"].is_null());
  // The nuclear hexagram of 2 is 2; so is its inverse; its opposite is 1.
  EXPECT_EQ(k["nuclear"], k["hexagram"]);
  EXPECT_EQ(k["inverse"], k["hexagram"]);
  EXPECT_EQ(k["opposite"]["number"], 1);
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
    changes::ScriptedRandomSource random(bytes);
    changes::Options options;
    options.cast = method;
    options.format = changes::ReadingForm::kJson;
    options.oneShot = true;
    const auto answer = changes::OneShot(options, &random, nullptr);
    ASSERT_TRUE(answer.ok()) << changes::OneShotErrorText(answer.error());
    Json expected = Json::array();
    for (const std::uint8_t byte : bytes) {
      expected.push_back(6 + (method == changes::CastMethod::kCoins
                                  ? changes::CoinsLineCode(byte)
                                  : changes::YarrowLineCode(byte)));
    }
    EXPECT_EQ(Json::parse(answer->text)["lines"], expected);
    EXPECT_EQ(random.BytesLeft(), 0u);
  }
  changes::ScriptedRandomSource none({0x01, 0x02});
  none.failure = common::Failure(ENOSYS, "getrandom");
  changes::Options options;
  options.cast = changes::CastMethod::kYarrow;
  options.format = changes::ReadingForm::kText;
  options.oneShot = true;
  const auto answer = changes::OneShot(options, &none, nullptr);
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error().kind, changes::OneShotError::Kind::kNoRandomBytes);
  EXPECT_EQ(changes::OneShotErrorText(answer.error()),
            "no random bytes from the system: getrandom: Function not implemented");
}

// A reading given a question is added to the journal, which --journal show then gives whole;
// without a question, or with --no-journal, nothing is, and the journal is not even made. A
// journal that cannot be made costs only the entry.
TEST(OneShotReading, AReadingGivenAQuestionIsJournaled) {
  const testing_files::ScratchDir scratch("changes_one_shot_journal");
  const fs::path& dir = scratch.path();
  const std::string run =
      "cd " + Quote(dir.string()) + " && CHANGES_JOURNAL=journal.sqlite " + Quote(kBinary);
  std::string out;
  ASSERT_EQ(
      RunShell("( " + run + " --lines 796886 --question 'Shall I move?' </dev/null >/dev/null )",
               out),
      0)
      << out;
  EXPECT_EQ(out, "");
  ASSERT_EQ(RunShell(run + " --journal show 1", out), 0) << out;
  const std::size_t firstLine = out.find('\n');
  ASSERT_NE(firstLine, std::string::npos);
  EXPECT_TRUE(out.starts_with("Entry 1, ")) << out;
  EXPECT_TRUE(out.substr(0, firstLine).ends_with(", lines given on the command line")) << out;
  EXPECT_EQ(out.substr(firstLine + 1),
            "Received:  \u4DD2 19 LIN Approach (\u81E8 l\u00EDn)\n"
            "Lines:     7 9 6 8 8 6 (bottom first); changing 2, 3, 6\n"
            "Leads to:  \u4DD5 22 P'I Grace (\u8CC1 b\u00EC)\n"
            "Nuclear:   \u4DD7 24 FU Return (\u5FA9 f\u00F9)\n"
            "Opposite:  \u4DE0 33 TUN Retreat (\u906F d\u00F9n)\n"
            "Inverse:   \u4DD3 20 KUAN Contemplation (\u89C0 gu\u0101n)\n"
            "Question:  Shall I move?\n"
            "Session:   not saved\n");

  EXPECT_FALSE(Changes({"--lines", "796886"}).journaled);
  EXPECT_FALSE(Changes({"--lines", "796886", "--question", "Why?", "--no-journal"}).journaled);
  EXPECT_TRUE(Changes({"--lines", "796886", "--question", "Why?"}).journaled);

  const Outcome plain = Changes({"--lines", "796886", "--question", "Why?"});
  const Outcome lost = Changes({"--lines", "796886", "--question", "Why?"},
                               "CHANGES_JOURNAL=no-such-folder/journal.sqlite");
  EXPECT_EQ(lost.status, 0);
  EXPECT_EQ(lost.out, plain.out);
  EXPECT_TRUE(lost.err.starts_with("changes: not recorded in the journal: it cannot be created "
                                   "or opened"))
      << lost.err;
  EXPECT_EQ(std::count(lost.err.begin(), lost.err.end(), '\n'), 1) << lost.err;

  // No journal named and no home folder to keep one in: the reading says it is not recorded.
  // An empty value counts as none, and so does a folder of data that is not an absolute path.
  for (const std::string env : {"env -u CHANGES_JOURNAL -u HOME -u XDG_DATA_HOME",
                                "env CHANGES_JOURNAL= HOME= XDG_DATA_HOME=data"}) {
    SCOPED_TRACE(env);
    const Outcome nowhere = Changes({"--lines", "796886", "--question", "Why?"}, env);
    EXPECT_EQ(nowhere.status, 0);
    EXPECT_EQ(nowhere.out, plain.out);
    EXPECT_EQ(nowhere.err,
              "changes: not recorded in the journal: neither CHANGES_JOURNAL nor HOME is set\n");
    EXPECT_FALSE(nowhere.journaled);
  }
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
  const testing_files::ScratchDir scratch("changes_no_data");
  const fs::path& empty = scratch.path();
  const Outcome run = Changes({"--lines", "796886"}, "CHANGES_DATA=" + Quote(empty.string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "changes: cannot find the data file JUDGES.DAT\n");
}

}  // namespace
