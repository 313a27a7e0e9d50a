// The journal verbs of the command line: what they accept, and their whole answers from a
// journal of three entries.
#include "app/journal_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/options.h"
#include "common/testing/scratch_dir.h"
#include "journal/journal.h"
#include "parsed_options.h"
#include "testing/manual_page_keys.h"
#include "testing/test_files.h"
#include "testing/test_name.h"
#include "testing/unprivileged.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

// Each row is parsed as a whole command line. An empty error means that the line is accepted and
// the remaining fields are compared; otherwise the message must match word for word.
TEST(JournalOptions, WhatTheJournalVerbsAccept) {
  using Verb = JournalCommand::Verb;
  using Format = JournalCommand::Format;
  // The defaults are those of a plain listing, so a row names only what differs from it. Rows that
  // are rejected stop at the error, as nothing after it is compared.
  const struct {
    std::vector<const char*> args;
    std::string error;
    Verb verb = Verb::kList;
    JournalEntryId entry = 0;
    std::vector<std::string> words = {};
    Format format = Format::kText;
  } cases[] = {
      {{"--journal"}, ""},
      {{"--jour"}, ""},
      {{"--journal", "show", "12"}, "", Verb::kShow, 12},
      {{"show", "12", "--journal"}, "", Verb::kShow, 12},
      {{"--journal", "search", "coast", "spring"}, "", Verb::kSearch, 0, {"coast", "spring"}},
      {{"--journal", "search", "--", "-x"}, "", Verb::kSearch, 0, {"-x"}},
      {{"--journal", "search", "coast  spring", "\tagain"},
       "",
       Verb::kSearch,
       0,
       {"coast", "spring", "again"}},
      {{"--journal", "show", "0"}, "", Verb::kShow, 0},  // the journal says it has none
      {{"--journal", "export"}, "", Verb::kExport},
      {{"--journal", "export", "--format", "json"}, "", Verb::kExport, 0, {}, Format::kJson},
      {{"--journal", "export", "--format=text"}, "", Verb::kExport, 0, {}, Format::kText},
      {{"--journal", "show"}, "--journal show needs one entry number"},
      {{"--journal", "show", "12x"}, "--journal show needs one entry number"},
      {{"--journal", "show", "1", "2"}, "--journal show needs one entry number"},
      {{"--journal", "show", "99999999999999999999"}, "--journal show needs one entry number"},
      {{"--journal", "show", "--", "-1"}, "--journal show needs one entry number"},
      {{"--journal", "search"}, "--journal search needs words to look for"},
      {{"--journal", "search", ""}, "--journal search needs words to look for"},
      {{"--journal", "search", " ", "\t\n", "\u3000"}, "--journal search needs words to look for"},
      {{"--journal", "export", "--format", "xml"}, "unknown export format 'xml': json or text"},
      {{"--journal", "export", "--format"}, "--format needs a form: json or text"},
      {{"--journal", "export", "all"}, "unexpected argument 'all'"},
      {{"--journal", "list"}, "unknown journal verb 'list': show, search or export"},
      {{"--journal", "--format", "json"}, "--format goes with --journal export"},
      {{"--format", "json"},
       "--format goes with --lines NNNNNN, --cast coins or yarrow, or --journal export"},
      {{"show", "1"}, "unexpected argument 'show'"},
      {{"show", "--bogus"}, "unexpected argument 'show'"},
      {{"--journal", "show", "1", "--bogus"}, "unknown option '--bogus'"},
  };
  for (const auto& c : cases) {
    std::string line;
    // The arguments joined by blanks name the failing row in the trace, since the checks below are
    // the same for every row.
    for (const char* arg : c.args) line += std::string(" ") + arg;
    SCOPED_TRACE("changes" + line);
    const Parsed parsed = Parse(c.args);
    EXPECT_EQ(parsed.ok, c.error.empty());
    EXPECT_EQ(parsed.error, c.error);
    if (!parsed.ok) continue;
    // This has to be an ASSERT: the next lines dereference the optional.
    ASSERT_TRUE(parsed.options.journal.has_value());
    EXPECT_EQ(parsed.options.journal->verb, c.verb);
    EXPECT_EQ(parsed.options.journal->entry, c.entry);
    EXPECT_EQ(parsed.options.journal->words, c.words);
    EXPECT_EQ(parsed.options.journal->format, c.format);
  }
  // These stand outside the table because an accepted line there must carry a journal command, and
  // here there must be none.
  const Parsed plain = Parse({"--no-journal", "--cast", "coins"});
  ASSERT_TRUE(plain.ok);
  EXPECT_TRUE(plain.options.noJournal);
  EXPECT_FALSE(plain.options.journal.has_value());
  EXPECT_FALSE(Parse({}).options.noJournal);
}

// The constructor only makes the folder and names the journal file in it. The file itself appears
// when a test opens it with kCreate, which lets a test also ask about a journal that does not
// exist.
class JournalCommandTest : public ::testing::Test {
 protected:
  JournalCommandTest()
      : dir_(
            testing_files::MakeScratchDir("changes_journal_command_" + testing::CurrentTestName())),
        path_((dir_ / "journal.sqlite").string()) {}
  ~JournalCommandTest() override { fs::remove_all(dir_); }

  // Adds three entries, numbered 1 to 3 in the order added: one with question, comments and
  // session, one with none of them, and one with a question alone. The journal is closed when the
  // function returns, before a test runs a verb on the file. A failed ASSERT leaves only this
  // function, not the test that called it.
  void Fill() {
    JournalResult<std::unique_ptr<Journal>> journal =
        Journal::Open(path_, Journal::Mode::kCreate, 500);
    ASSERT_TRUE(journal) << journal.error().reason;
    JournalEntry coast;
    coast.at = "2026-12-24T18:05:00+01:00";
    coast.method = "keys";
    coast.question = {"Shall I move to the coast?"};
    coast.lines = {6, 8, 7, 9, 9, 7};
    coast.received = 33;
    coast.resulting = 22;
    coast.comments = {"It looks promising."};
    coast.session = "COAST.SES";
    JournalEntry plain;
    plain.at = "2026-12-25T09:00:30+01:00";
    plain.method = "yarrow";
    plain.lines = {9, 9, 9, 9, 9, 9};
    plain.received = 1;
    plain.resulting = 2;
    // The copy keeps the lines and hexagrams of the first entry, so both share one block of
    // expected hexagram text. Only the date, method and texts differ: "coast" stands in both
    // questions, but "promising" only in the first entry's comments.
    JournalEntry letter = coast;
    letter.at = "2026-12-26T07:35:12+01:00";
    letter.method = "typed";
    letter.question = {"Should I answer the letter from the coast?"};
    letter.comments = {};
    letter.session = "";
    for (const JournalEntry& entry : {coast, plain, letter}) {
      ASSERT_TRUE((*journal)->Add(entry));
    }
  }

  // Runs the verb; its exit status, with what it wrote to standard output and error.
  int Run(const JournalCommand& command, std::string& out, std::string& err,
          const std::string& path = "") {
    // open_memstream allocates these buffers itself and sets the pointers and sizes when a stream
    // is flushed or closed. They are therefore read only after both fclose calls, and must be
    // released with free.
    char* outBytes = nullptr;
    char* errBytes = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* outStream = open_memstream(&outBytes, &outSize);
    std::FILE* errStream = open_memstream(&errBytes, &errSize);
    const int status =
        RunJournalCommand(command, path.empty() ? path_ : path, outStream, errStream);
    std::fclose(outStream);
    std::fclose(errStream);
    // assign replaces what an earlier run left in the strings, so a test can use the same pair for
    // several runs.
    out.assign(outBytes, outSize);
    err.assign(errBytes, errSize);
    std::free(outBytes);
    std::free(errBytes);
    return status;
  }

  // The order matters: path_ is built from dir_, and members are initialized in the order of their
  // declaration.
  fs::path dir_;
  std::string path_;
};

// Leaves the other fields of the command at their defaults; the tests then set the entry, words or
// format that the verb takes.
JournalCommand Verb(JournalCommand::Verb verb) {
  JournalCommand command;
  command.verb = verb;
  return command;
}

// The hexagrams of the coast entries: 33, heaven over mountain, leads to 22; lines 2 to 4 are
// wind and 3 to 5 heaven (44), every line changed is earth over lake (19), turned over thunder
// over heaven (34).
const std::string kCoastHexagrams =
    "Received:  \u4DE0 33 TUN Retreat (\u906F d\u00F9n)\n"
    "Lines:     6 8 7 9 9 7 (bottom first); changing 1, 4, 5\n"
    "Leads to:  \u4DD5 22 P'I Grace (\u8CC1 b\u00EC)\n"
    "Nuclear:   \u4DEB 44 KOU Encounter (\u59E4 g\u00F2u)\n"
    "Opposite:  \u4DD2 19 LIN Approach (\u81E8 l\u00EDn)\n"
    "Inverse:   \u4DE1 34 TA CHUANG The Power of the Great (\u5927\u58EF d\u00E0 "
    "zhu\u00E0ng)\n";
// The same hexagrams as members of a JSON object, to be spliced into the expected entries 1 and 3.
// The text has no comma at either end, so the pieces around it must bring their own.
const std::string kCoastJson = R"(
     "received_hexagram": {"number": 33, "name": "TUN", "title": "Retreat",
                           "character": "遯", "pinyin": "dùn", "sign": "䷠"},
     "resulting_hexagram": {"number": 22, "name": "P'I", "title": "Grace",
                            "character": "賁", "pinyin": "bì", "sign": "䷕"},
     "nuclear": {"number": 44, "name": "KOU", "title": "Encounter",
                 "character": "姤", "pinyin": "gòu", "sign": "䷫"},
     "opposite": {"number": 19, "name": "LIN", "title": "Approach",
                  "character": "臨", "pinyin": "lín", "sign": "䷒"},
     "inverse": {"number": 34, "name": "TA CHUANG", "title": "The Power of the Great",
                 "character": "大壯", "pinyin": "dà zhuàng", "sign": "䷡"})";

// The listing and the search give the newest entry first. Names are padded to the widest one
// listed: "CH'IEN Heavenly Power" has 21 characters, so "TUN Retreat" with its 11 gets 10 more
// blanks before the two of the gap. The search below lists only TUN Retreat, and the column
// shrinks to it.
TEST_F(JournalCommandTest, TheListingShowIsTheEntryAndSearchListsWhatItFinds) {
  Fill();
  std::string out, err;
  EXPECT_EQ(Run(Verb(JournalCommand::Verb::kList), out, err), 0);
  const std::string third =
      "3  2026-12-26 07:35  \u4DE0 33 TUN Retreat            \u2192 \u4DD5 22  "
      "Should I answer the letter from the coast?\n";
  // This entry has no question, so its line ends right after the number of the second hexagram,
  // without trailing blanks.
  const std::string second =
      "2  2026-12-25 09:00  \u4DC0  1 CH'IEN Heavenly Power  \u2192 \u4DC1  2\n";
  const std::string first =
      "1  2026-12-24 18:05  \u4DE0 33 TUN Retreat            \u2192 \u4DD5 22  "
      "Shall I move to the coast?\n";
  EXPECT_EQ(out, third + second + first);
  EXPECT_EQ(err, "");

  JournalCommand search = Verb(JournalCommand::Verb::kSearch);
  // The question has "coast" in small letters: case does not count in a search.
  search.words = {"Coast"};
  EXPECT_EQ(Run(search, out, err), 0);
  EXPECT_EQ(out,
            "3  2026-12-26 07:35  \u4DE0 33 TUN Retreat  \u2192 \u4DD5 22  "
            "Should I answer the letter from the coast?\n"
            "1  2026-12-24 18:05  \u4DE0 33 TUN Retreat  \u2192 \u4DD5 22  "
            "Shall I move to the coast?\n");
  // An entry must contain every word, but not in the same place: in entry 1 "promising" comes from
  // the comments and "coast" from the question. Entry 3 has only "coast" and drops out.
  search.words = {"promising", "coast"};
  EXPECT_EQ(Run(search, out, err), 0);
  EXPECT_EQ(out,
            "1  2026-12-24 18:05  \u4DE0 33 TUN Retreat  \u2192 \u4DD5 22  "
            "Shall I move to the coast?\n");
  // No entry contains this word. Finding nothing is an empty answer with status 0, not a failure.
  search.words = {"mountain"};
  EXPECT_EQ(Run(search, out, err), 0);
  EXPECT_EQ(out, "");

  JournalCommand show = Verb(JournalCommand::Verb::kShow);
  show.entry = 1;
  EXPECT_EQ(Run(show, out, err), 0);
  EXPECT_EQ(out, "Entry 1, 2026-12-24T18:05:00+01:00, cast by keys\n" + kCoastHexagrams +
                     "Question:  Shall I move to the coast?\n"
                     "Comments:  It looks promising.\n"
                     "Session:   COAST.SES\n");
  // A number not there names those that are, the edges of the range too.
  for (const JournalEntryId number : {0, 4}) {
    show.entry = number;
    EXPECT_EQ(Run(show, out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "changes: journal " + path_ + ": there is no such entry (entry " +
                       std::to_string(number) + "; the entries are 1 to 3)\n");
  }
  for (const JournalEntryId number : {1, 3}) {
    show.entry = number;
    EXPECT_EQ(Run(show, out, err), 0);
    // Eight characters reach just past the number: "Entry 1," is five letters, a blank, one digit
    // and the comma.
    EXPECT_EQ(out.substr(0, 8), "Entry " + std::to_string(number) + ",");
    EXPECT_EQ(err, "");
  }
}

// A consultation cast by keys, 6 8 7 9 9 7 (King Wen 33 leading to 22), without question.
JournalEntry ByKeys(bool recorded) {
  JournalEntry entry;
  entry.at = "2026-12-26T07:35:12+01:00";
  entry.method = "keys";
  // The flag tells two empty questions apart when an entry is shown: true gives a bare
  // "Question:", false gives "not recorded".
  entry.recorded = recorded;
  entry.lines = {6, 8, 7, 9, 9, 7};
  entry.received = 33;
  entry.resulting = 22;
  return entry;
}

// The part of the message in parentheses has a wording of its own for no entries and for a single
// one, unlike the range "1 to 3" that a fuller journal gives.
TEST_F(JournalCommandTest, AnEntryNotThereInAJournalOfOneOrNoneSaysSo) {
  JournalCommand show = Verb(JournalCommand::Verb::kShow);
  show.entry = 1;
  std::string out, err;
  // Opening with kCreate is enough to make a journal without entries. The result is a temporary,
  // so the journal is closed again before the verb runs.
  ASSERT_TRUE(Journal::Open(path_, Journal::Mode::kCreate, 500));
  EXPECT_EQ(Run(show, out, err), 1);
  EXPECT_EQ(err, "changes: journal " + path_ +
                     ": there is no such entry (entry 1; the journal has no entries)\n");
  // Opening again with kCreate keeps the file and adds to it. The temporary journal lives until
  // Add has returned.
  ASSERT_TRUE((*Journal::Open(path_, Journal::Mode::kCreate, 500))->Add(ByKeys(false)));
  show.entry = 2;
  EXPECT_EQ(Run(show, out, err), 1);
  EXPECT_EQ(err, "changes: journal " + path_ +
                     ": there is no such entry (entry 2; the only entry is 1)\n");
}

// A recorded consultation whose question was left empty shows it empty; one not recorded says
// so.
TEST_F(JournalCommandTest, AnEmptyQuestionIsShownEmpty) {
  {
    // The block closes the journal before the verb opens the same file.
    JournalResult<std::unique_ptr<Journal>> journal =
        Journal::Open(path_, Journal::Mode::kCreate, 500);
    ASSERT_TRUE(journal);
    ASSERT_TRUE((*journal)->Add(ByKeys(true)));
    ASSERT_TRUE((*journal)->Add(ByKeys(false)));
  }
  JournalCommand show = Verb(JournalCommand::Verb::kShow);
  std::string out, err;
  show.entry = 1;
  EXPECT_EQ(Run(show, out, err), 0);
  EXPECT_EQ(out, "Entry 1, 2026-12-26T07:35:12+01:00, cast by keys\n" + kCoastHexagrams +
                     "Question:\n"
                     "Session:   not saved\n");
  show.entry = 2;
  EXPECT_EQ(Run(show, out, err), 0);
  EXPECT_EQ(out, "Entry 2, 2026-12-26T07:35:12+01:00, cast by keys\n" + kCoastHexagrams +
                     "Question:  not recorded\n"
                     "Session:   not saved\n");
}

// The export runs in the opposite order to the listing, from entry 1 upward. It is checked in both
// forms over the same three entries.
TEST_F(JournalCommandTest, ExportGivesEveryEntryOldestFirst) {
  Fill();
  JournalCommand command = Verb(JournalCommand::Verb::kExport);
  command.format = JournalCommand::Format::kJson;
  std::string out, err;
  EXPECT_EQ(Run(command, out, err), 0);
  // Both sides are parsed before they are compared, so line breaks and the order of keys do not
  // matter, while a missing or additional key does. An empty question or comments is an empty
  // list, but a session that was not saved is null.
  EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json::parse(R"([
    {"id": 1, "at": "2026-12-24T18:05:00+01:00", "method": "keys",
     "question": ["Shall I move to the coast?"], "lines": [6, 8, 7, 9, 9, 7],
     "received": 33, "resulting": 22,)" + kCoastJson + R"(,
     "comments": ["It looks promising."], "session": "COAST.SES"},
    {"id": 2, "at": "2026-12-25T09:00:30+01:00", "method": "yarrow", "question": [],
     "lines": [9, 9, 9, 9, 9, 9], "received": 1, "resulting": 2,
     "received_hexagram": {"number": 1, "name": "CH'IEN", "title": "Heavenly Power",
                           "character": "乾", "pinyin": "qián", "sign": "䷀"},
     "resulting_hexagram": {"number": 2, "name": "K'UN", "title": "Earthly Power",
                            "character": "坤", "pinyin": "kūn", "sign": "䷁"},
     "nuclear": {"number": 1, "name": "CH'IEN", "title": "Heavenly Power",
                 "character": "乾", "pinyin": "qián", "sign": "䷀"},
     "opposite": {"number": 2, "name": "K'UN", "title": "Earthly Power",
                  "character": "坤", "pinyin": "kūn", "sign": "䷁"},
     "inverse": {"number": 1, "name": "CH'IEN", "title": "Heavenly Power",
                 "character": "乾", "pinyin": "qián", "sign": "䷀"},
     "comments": [], "session": null},
    {"id": 3, "at": "2026-12-26T07:35:12+01:00", "method": "typed",
     "question": ["Should I answer the letter from the coast?"],
     "lines": [6, 8, 7, 9, 9, 7], "received": 33, "resulting": 22,)" + kCoastJson + R"(,
     "comments": [], "session": null}])"));

  command.format = JournalCommand::Format::kText;
  EXPECT_EQ(Run(command, out, err), 0);
  // The text form is compared byte for byte, with one blank line between entries. Entry 2 has six
  // nines: its nuclear and inverse hexagrams are hexagram 1 again, which the text marks as "the
  // hexagram itself". Missing comments leave out their line, while a missing question or session
  // is put into words. The method "typed" reads "lines typed in" instead of "cast by".
  EXPECT_EQ(out, "Entry 1, 2026-12-24T18:05:00+01:00, cast by keys\n" + kCoastHexagrams +
                     "Question:  Shall I move to the coast?\n"
                     "Comments:  It looks promising.\n"
                     "Session:   COAST.SES\n"
                     "\n"
                     "Entry 2, 2026-12-25T09:00:30+01:00, cast by yarrow\n"
                     "Received:  \u4DC0  1 CH'IEN Heavenly Power (\u4E7E qi\u00E1n)\n"
                     "Lines:     9 9 9 9 9 9 (bottom first); changing 1, 2, 3, 4, 5, 6\n"
                     "Leads to:  \u4DC1  2 K'UN Earthly Power (\u5764 k\u016Bn)\n"
                     "Nuclear:   \u4DC0  1 CH'IEN Heavenly Power (\u4E7E qi\u00E1n), the hexagram "
                     "itself\n"
                     "Opposite:  \u4DC1  2 K'UN Earthly Power (\u5764 k\u016Bn)\n"
                     "Inverse:   \u4DC0  1 CH'IEN Heavenly Power (\u4E7E qi\u00E1n), the hexagram "
                     "itself\n"
                     "Question:  not recorded\n"
                     "Session:   not saved\n"
                     "\n"
                     "Entry 3, 2026-12-26T07:35:12+01:00, lines typed in\n" +
                     kCoastHexagrams +
                     "Question:  Should I answer the letter from the coast?\n"
                     "Session:   not saved\n");
}

// Each exported object has the keys the manual page lists, no more and no fewer; an entry
// without a changing line has no second hexagram, so its object's keys are not looked for.
TEST_F(JournalCommandTest, TheExportsKeysAreThoseDocumented) {
  Fill();
  {
    // kCreate opens the journal that Fill made and keeps its entries, so the one added here is the
    // fourth.
    JournalResult<std::unique_ptr<Journal>> journal =
        Journal::Open(path_, Journal::Mode::kCreate, 500);
    ASSERT_TRUE(journal);
    JournalEntry unchanged;
    unchanged.at = "2026-12-27T10:00:00+01:00";
    unchanged.method = "lines";
    unchanged.question = {"Stay?"};
    // Eights do not change, so received and resulting are the same hexagram.
    unchanged.lines = {8, 8, 8, 8, 8, 8};
    unchanged.received = unchanged.resulting = 2;
    ASSERT_TRUE((*journal)->Add(unchanged));
  }
  JournalCommand command = Verb(JournalCommand::Verb::kExport);
  command.format = JournalCommand::Format::kJson;
  std::string out, err;
  ASSERT_EQ(Run(command, out, err), 0) << err;
  const nlohmann::ordered_json entries = nlohmann::ordered_json::parse(out);
  ASSERT_EQ(entries.size(), 4u);
  // Equal numbers were stored, yet the export gives null: without a changing line there is no
  // second hexagram to name.
  EXPECT_TRUE(entries[3]["resulting"].is_null());
  const std::set<std::string> listed = testing::ManualPageKeys("JSON export");
  // An entry's own keys, from id to session, are already 14. A shorter list cannot be the whole
  // one, and the test stops before comparing against it.
  ASSERT_GT(listed.size(), 13u);
  std::set<std::string> seen;
  for (const nlohmann::ordered_json& entry : entries) {
    const std::set<std::string> keys = testing::JsonKeys(entry);
    EXPECT_EQ(keys, testing::ListedKeysFor(listed, entry)) << "entry " << entry["id"];
    seen.insert(keys.begin(), keys.end());
  }
  // The comparison by entry leaves out keys that do not apply to that entry. Taken together, the
  // entries must still show each listed key at least once.
  EXPECT_EQ(seen, listed);
}

// One entry more than the limit of 50 is the smallest journal that brings up the notice. The
// journal stays open here to the end of the test, so the verbs also read a file that another
// handle has open.
TEST_F(JournalCommandTest, ListingsShowTheNewestFiftyAndSayWhenThereAreMore) {
  JournalResult<std::unique_ptr<Journal>> journal =
      Journal::Open(path_, Journal::Mode::kCreate, 500);
  ASSERT_TRUE(journal);
  JournalEntry entry;
  entry.at = "2026-12-26T07:35:12+01:00";
  entry.method = "keys";
  entry.question = {"Again?"};
  entry.lines = {7, 7, 7, 7, 7, 7};
  entry.received = entry.resulting = 1;
  // Each new line goes in at the front, so lines[0] is entry 51 and lines[50] is entry 1. Numbers
  // below 10 get a leading blank to match the two digits of the others. The eight blanks before
  // the question stand for arrow, blank, sign, blank and two digits, which make six, and the gap
  // of two.
  std::vector<std::string> lines;
  for (int i = 1; i <= 51; ++i) {
    ASSERT_TRUE((*journal)->Add(entry));
    // No line changes: blanks where the hexagram it leads to would stand.
    lines.insert(lines.begin(), (i < 10 ? " " : "") + std::to_string(i) +
                                    "  2026-12-26 07:35  \u4DC0  1 CH'IEN Heavenly Power  "
                                    "        Again?\n");
  }
  std::string newest50;
  // Stops before lines[50], so entry 1, the oldest, is the one not expected.
  for (int i = 0; i < 50; ++i) newest50 += lines[i];
  JournalCommand search = Verb(JournalCommand::Verb::kSearch);
  search.words = {"again"};
  for (const JournalCommand& command : {Verb(JournalCommand::Verb::kList), search}) {
    std::string out, err;
    EXPECT_EQ(Run(command, out, err), 0);
    EXPECT_EQ(out, newest50);
    // The notice goes to standard error, so standard output holds nothing but entries, and the
    // status stays 0.
    EXPECT_EQ(err, "changes: the newest 50 are listed; --journal export gives them all\n");
  }
}

// A listing of nothing is empty output, but a JSON export must still be a document that parses,
// hence the empty list.
TEST_F(JournalCommandTest, AnEmptyJournalGivesAnEmptyAnswer) {
  ASSERT_TRUE(Journal::Open(path_, Journal::Mode::kCreate, 500));
  std::string out, err;
  EXPECT_EQ(Run(Verb(JournalCommand::Verb::kList), out, err), 0);
  EXPECT_EQ(out, "");
  JournalCommand command = Verb(JournalCommand::Verb::kExport);
  command.format = JournalCommand::Format::kJson;
  EXPECT_EQ(Run(command, out, err), 0);
  EXPECT_EQ(out, "[]\n");
}

TEST_F(JournalCommandTest, AJournalThatIsMissingOrNotAJournalIsReportedAndLeftAsItIs) {
  std::string out, err;
  EXPECT_EQ(Run(Verb(JournalCommand::Verb::kList), out, err), 1);
  EXPECT_EQ(
      err, "changes: journal " + path_ + ": there is no journal yet (No such file or directory)\n");
  // Asking for a listing must not create the journal it failed to find.
  EXPECT_FALSE(fs::exists(path_));

  // Plain text of 4096 bytes lacks the header of an SQLite database, so it is refused as not a
  // database rather than as a damaged one.
  const std::string text(4096, 'x');
  testing::WriteFileBytes(path_, text);
  EXPECT_EQ(Run(Verb(JournalCommand::Verb::kList), out, err), 1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "changes: journal " + path_ +
                     ": the file is not a journal of changes (file is not a database)\n");
  EXPECT_EQ(testing::FileBytes(path_), text);
}

TEST_F(JournalCommandTest, ADamagedJournalOrASymbolicLinkIsReportedAndLeftAsItIs) {
  Fill();
  std::string bytes = testing::FileBytes(path_);
  // The first 100 bytes are the SQLite file header. Keeping them leaves a file that still passes
  // for a database, while the rest of its first page is unreadable. That brings the message about
  // damage instead of "not a journal".
  for (std::size_t i = 100; i < 4096; ++i) bytes[i] = '\xA5';
  testing::WriteFileBytes(path_, bytes);
  std::string out, err;
  for (JournalCommand::Verb verb : {JournalCommand::Verb::kList, JournalCommand::Verb::kExport}) {
    EXPECT_EQ(Run(Verb(verb), out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "changes: journal " + path_ +
                       ": the journal is damaged (database disk image is malformed)\n");
  }
  EXPECT_EQ(testing::FileBytes(path_), bytes);

  // The link points to the damaged journal, yet the answer speaks of the link and not of damage:
  // it is refused before the contents behind it count.
  const std::string link = (dir_ / "link.sqlite").string();
  fs::create_symlink(path_, link);
  EXPECT_EQ(Run(Verb(JournalCommand::Verb::kList), out, err, link), 1);
  EXPECT_EQ(err, "changes: journal " + link + ": it is a symbolic link, which is not followed\n");
  EXPECT_EQ(testing::FileBytes(path_), bytes);
}

// A journal damaged in the middle of its entries: the export gives those before the damage and
// fails. Its JSON is left without the end of its list, so that no program takes what came for
// the whole journal.
TEST_F(JournalCommandTest, AnExportThatStopsAtDamageIsNoWholeList) {
  {
    JournalResult<std::unique_ptr<Journal>> journal =
        Journal::Open(path_, Journal::Mode::kCreate, 500);
    ASSERT_TRUE(journal);
    JournalEntry entry = ByKeys(true);
    for (int i = 1; i <= 120; ++i) {
      // Counting from 1001 gives each marker four digits, so none is the beginning of another:
      // "Marker 1100" is found for entry 100 alone. The hundred dots make the entries long enough
      // to fill several pages, which leaves intact ones before the damage.
      entry.question = {"Marker " + std::to_string(1000 + i) + std::string(100, '.')};
      ASSERT_TRUE((*journal)->Add(entry));
    }
  }
  // The page that holds entry 100's question as typed (the index holds it folded).
  std::string bytes = testing::FileBytes(path_);
  const std::size_t at = bytes.find("Marker 1100");
  ASSERT_NE(at, std::string::npos);
  // Rounds the position down to the start of its page of 4096 bytes: a find at 10000 gives 10000 /
  // 4096 = 2, so page start 8192.
  const std::size_t page = at / 4096 * 4096;
  // Page 0 begins with the file header. Overwriting that would make the file no database at all,
  // and the export would fail before its first entry.
  ASSERT_GT(page, 0u);
  for (std::size_t i = page; i < page + 4096; ++i) bytes[i] = '\xA5';
  testing::WriteFileBytes(path_, bytes);

  JournalCommand command = Verb(JournalCommand::Verb::kExport);
  for (const JournalCommand::Format format :
       {JournalCommand::Format::kJson, JournalCommand::Format::kText}) {
    command.format = format;
    std::string out, err;
    EXPECT_EQ(Run(command, out, err), 1);
    EXPECT_EQ(err, "changes: journal " + path_ +
                       ": the journal is damaged (database disk image is malformed)\n");
    if (format == JournalCommand::Format::kJson) {
      EXPECT_TRUE(out.starts_with("[\n{\"id\":1,")) << out.substr(0, 40);
      // What came out begins like a proper list but must not parse, since the closing bracket is
      // missing.
      EXPECT_FALSE(nlohmann::json::accept(out)) << "ends " << out.substr(out.size() - 20);
    } else {
      // The text form has no closing mark that could be missing, so there only the status and the
      // message tell that the export is incomplete.
      EXPECT_TRUE(out.starts_with("Entry 1, ")) << out.substr(0, 40);
    }
  }
}

// Permissions do not stop root: this runs as a user they stop (see testing/unprivileged.h).
TEST_F(JournalCommandTest, AReadOnlyJournalIsListed) {
  Fill();
  std::string listing, err;
  ASSERT_EQ(Run(Verb(JournalCommand::Verb::kList), listing, err), 0);
  // Entry 3 leads the listing, which shows that the text compared later is a real listing and not
  // an empty one.
  ASSERT_EQ(listing.substr(0, 3), "3  ");
  // The bytes are read here, before the change of user, because the other user may have no access
  // to this test's folder. The body writes them to a file of its own.
  const std::string journal = testing::FileBytes(path_);
  EXPECT_HOLDS_UNPRIVILEGED([&] {
    const fs::path dir = testing_files::MakeScratchDir("changes_journal_command_read_only");
    const std::string path = (dir / "journal.sqlite").string();
    testing::WriteFileBytes(path, journal);
    // The first pass protects the file in a writable folder, the second the folder. The file is
    // not made writable in between, so in the second pass both are read-only.
    for (const bool folder : {false, true}) {
      SCOPED_TRACE(folder ? "a read-only folder" : "a read-only file");
      fs::permissions(folder ? dir : fs::path(path),
                      folder ? fs::perms::owner_read | fs::perms::owner_exec
                             : fs::perms::owner_read | fs::perms::group_read);
      std::string out, err;
      EXPECT_EQ(Run(Verb(JournalCommand::Verb::kList), out, err, path), 0);
      EXPECT_EQ(out, listing);
      EXPECT_EQ(err, "");
      // Gives the folder back its write permission, without which remove_all could not delete the
      // file in it.
      fs::permissions(dir, fs::perms::owner_all);
    }
    // Neither listing may have changed the journal.
    EXPECT_EQ(testing::FileBytes(path), journal);
    fs::remove_all(dir);
  });
}

TEST_F(JournalCommandTest, AFaultNamesAPathWithControlCharactersAsThePicturesOfThem) {
  std::string out, err;
  // Written raw, ESC followed by "]0;x" and BEL is the sequence with which many terminals set
  // their window title. The message must show the two control characters as their code page 437
  // pictures instead: 1B as a left arrow, 07 as a bullet.
  const std::string path = path_ + "\x1b]0;x\a";
  EXPECT_EQ(Run(Verb(JournalCommand::Verb::kList), out, err, path), 1);
  EXPECT_EQ(err, "changes: journal " + path_ +
                     "\u2190]0;x\u2022: there is no journal yet (No such file or directory)\n");
}

TEST_F(JournalCommandTest, AnAnswerThatCannotBeWrittenFails) {
  Fill();
  for (JournalCommand::Verb verb : {JournalCommand::Verb::kList, JournalCommand::Verb::kExport}) {
    // On Linux each write to /dev/full fails with "No space left on device", which stands in for a
    // full disk.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    char* errBytes = nullptr;
    std::size_t errSize = 0;
    std::FILE* errStream = open_memstream(&errBytes, &errSize);
    // Called directly, as Run offers no way to pass a stream. A short answer fits in the stream's
    // buffer, so the error appears only when that is flushed. The stream is closed after the call,
    // so the command has to flush and check it before it returns its status.
    EXPECT_EQ(RunJournalCommand(Verb(verb), path_, full, errStream), 1);
    std::fclose(full);
    std::fclose(errStream);
    EXPECT_EQ(std::string(errBytes, errSize), "changes: cannot write: No space left on device\n");
    std::free(errBytes);
  }
}

}  // namespace
}  // namespace changes
