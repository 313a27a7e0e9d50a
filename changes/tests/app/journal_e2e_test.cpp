// The real program and its journal: a consultation in a terminal adds its entry (in the file
// CHANGES_JOURNAL names, or in the user's data folder), --no-journal adds none, a journal that
// cannot be made leaves its one line; the journal verbs answer without a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"
#include "common/testing/shell.h"
#include "journal/journal.h"
#include "journal/journal_text.h"
#include "model/session_record.h"
#include "testing/test_files.h"
#include "testing/test_name.h"

namespace changes {
namespace {

namespace fs = std::filesystem;
const std::string kBinary = SUITE_BINARY_DIR "/bin/changes";
using testing_shell::Quote;
using testing_shell::RunShell;

class JournalE2eTest : public ::testing::Test {
 protected:
  JournalE2eTest()
      : dir_(testing_files::MakeScratchDir("changes_journal_e2e_" + testing::CurrentTestName())) {}
  ~JournalE2eTest() override { fs::remove_all(dir_); }

  // A typed, unrecorded consultation of 9 8 7 8 7 8 (King Wen 63 leading to 39) in a terminal,
  // with `environment` (harness env lines) and `arguments`; `check` are harness lines run
  // while the options bar waits. The harness's exit status.
  int Consult(const std::vector<std::string>& environment, const std::string& arguments,
              const std::string& check, std::string& out) {
    std::string scenario = "size 80 25\n";
    for (const std::string& line : environment) scenario += "env " + line + "\n";
    scenario += "start " + arguments +
                "\n"
                "wait 24 18 \"Do you have a color monitor? (Y/N) \"\n"
                "send \"n\\r\"\n"
                "wait 22 28 \"Select an Option: \"\n"
                "send \"4\\r\"\n"
                "wait 24 4 \"Do you wish to record this session? (Y/N) \"\n"
                "send \"n\\r\"\n"
                "wait 2 8 \"Enter the Line number (6,7,8,9): \"\n"
                "send \"9\\r8\\r7\\r8\\r7\\r8\\r\"\n"
                "wait 2 33 \" 63   CHI CHI\"\n"
                "wait 24 2 \"OPTIONS: 1-1st Gram 2-1st Seq 3-2nd Gram 4-2nd Seq 5-Gloss 6-TriG "
                "7-Menu \"\n" +
                check +
                "send \"7\\r\"\n"
                "wait 22 28 \"Select an Option: \"\n"
                "send \"8\\r\"\n"
                "exit 0\n"
                "restored\n";
    const fs::path file = dir_ / "scenario.txt";
    std::ofstream(file) << scenario;
    return testing_shell::RunScenario(file.string(), kBinary, out);
  }
  std::vector<JournalEntry> Entries(const std::string& path) {
    JournalResult<std::unique_ptr<Journal>> journal =
        Journal::Open(path, Journal::Mode::kRead, 500);
    EXPECT_TRUE(journal) << journal.error().reason;
    if (!journal) return {};
    JournalResult<std::vector<JournalEntry>> entries = (*journal)->Newest(-1);
    EXPECT_TRUE(entries) << entries.error().reason;
    return entries ? *entries : std::vector<JournalEntry>{};
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// A consultation cast by coins, 6 8 7 9 9 7 (King Wen 33 leading to 22), not recorded.
JournalEntry ByCoins() {
  JournalEntry entry;
  entry.at = "2026-12-26T07:35:12+01:00";
  entry.method = "coins";
  entry.lines = {6, 8, 7, 9, 9, 7};
  entry.received = 33;
  entry.resulting = 22;
  return entry;
}

// Adds the entry to the journal at `path`, made when missing.
void AddTo(const std::string& path, const JournalEntry& entry) {
  JournalResult<std::unique_ptr<Journal>> opened = Journal::Open(path, Journal::Mode::kCreate, 500);
  ASSERT_TRUE(opened) << opened.error().reason;
  ASSERT_TRUE((*opened)->Add(entry));
}

void ExpectTheTypedConsultation(const JournalEntry& entry) {
  // The real clock dates these entries, so only the form can be checked: local time with a numeric
  // offset, such as 2026-12-26T07:35:12+01:00. A trailing Z would not match.
  EXPECT_TRUE(
      std::regex_match(entry.at, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
      << entry.at;
  EXPECT_EQ(entry.method, "typed");
  // Bottom line first. Odd values are solid, so 9 8 7 8 7 8 is solid, broken, solid, broken,
  // solid, broken: 63. The 9 changes to broken, which gives 39.
  EXPECT_EQ(entry.lines, (std::array<int, 6>{9, 8, 7, 8, 7, 8}));
  EXPECT_EQ(entry.received, 63);
  EXPECT_EQ(entry.resulting, 39);
  EXPECT_TRUE(entry.question.empty());
  EXPECT_TRUE(entry.comments.empty());
  EXPECT_EQ(entry.session, "");
}

TEST_F(JournalE2eTest, AConsultationIsAddedToTheJournalTheVariableNamesOrNotWithNoJournal) {
  if (!testing_shell::HarnessUsable()) GTEST_SKIP() << "no pyte (Debian: python3-pyte)";
  const std::string journal = Path("journal.sqlite");
  std::string out;
  // The check wants row 23 blank under the reading, the row where a journal failure would be told.
  ASSERT_EQ(Consult({"CHANGES_JOURNAL=" + journal}, "", "row 23 \"\"\n", out), 0) << out;
  std::vector<JournalEntry> entries = Entries(journal);
  ASSERT_EQ(entries.size(), 1u);
  ExpectTheTypedConsultation(entries[0]);

  // The same path is named again, so a count still at 1 shows that the option, not a different
  // file, kept the entry out.
  ASSERT_EQ(Consult({"CHANGES_JOURNAL=" + journal}, "--no-journal", "", out), 0) << out;
  EXPECT_EQ(Entries(journal).size(), 1u);
}

TEST_F(JournalE2eTest, WithoutTheVariableTheJournalIsInTheUsersDataFolderMadePrivate) {
  if (!testing_shell::HarnessUsable()) GTEST_SKIP() << "no pyte (Debian: python3-pyte)";
  const std::string data = Path("data");
  std::string out;
  // The variable is set but empty, which must count as not set. XDG_DATA_HOME points into the
  // scratch directory, so the journal of whoever runs the test is not touched.
  ASSERT_EQ(Consult({"CHANGES_JOURNAL=", "XDG_DATA_HOME=" + data}, "", "", out), 0) << out;
  const std::string journal = data + "/changes/journal.sqlite";
  std::vector<JournalEntry> entries = Entries(journal);
  ASSERT_EQ(entries.size(), 1u);
  ExpectTheTypedConsultation(entries[0]);
  struct stat status {};
  ASSERT_EQ(::stat((data + "/changes").c_str(), &status), 0);
  // The mask drops the file type bits from st_mode and leaves the permissions. Nothing here made
  // the folder beforehand, so its mode is the program's doing.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(journal.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(JournalE2eTest, AJournalThatCannotBeMadeLeavesOneLineAndTheConsultationGoesOn) {
  if (!testing_shell::HarnessUsable()) GTEST_SKIP() << "no pyte (Debian: python3-pyte)";
  std::ofstream(Path("plain")) << "";
  std::string out;
  EXPECT_EQ(Consult({"CHANGES_JOURNAL=" + Path("plain") + "/journal.sqlite"}, "",
                    "row 23 \" Not recorded in the journal: it cannot be created or opened\"\n"
                    "colour 23 2 14 0\n",
                    out),
            0)
      << out;
  // With no journal named and no home folder, the line says so.
  EXPECT_EQ(Consult({"CHANGES_JOURNAL=", "HOME=", "XDG_DATA_HOME="}, "",
                    "row 23 \" Not recorded in the journal: neither CHANGES_JOURNAL nor HOME is "
                    "set\"\n",
                    out),
            0)
      << out;
}

// Under a file size limit smaller than the journal's log needs (ulimit -f 4, in a shell that
// then starts the program with SIGXFSZ at its default), adding fails with EFBIG: the line names the
// limit, the recorded consultation goes on and is saved, the program ends as always and leaves the
// terminal as it found it, and the journal keeps what it had.
TEST_F(JournalE2eTest, UnderAFileSizeLimitTheConsultationIsNotLost) {
  if (!testing_shell::HarnessUsable()) GTEST_SKIP() << "no pyte (Debian: python3-pyte)";
  const std::string journal = Path("journal.sqlite");
  JournalEntry entry = ByCoins();
  ASSERT_NO_FATAL_FAILURE(AddTo(journal, entry));
  const std::string before = testing::FileBytes(journal);
  ASSERT_GT(before.size(), 4096u);
  const std::string limited = Path("limited");
  // The harness (Python) ignores SIGXFSZ, and an ignored signal is inherited: env gives it back
  // its default, which ends a process at the limit, so that the program's own handling counts.
  std::ofstream(limited) << "#!/bin/bash\nulimit -f 4\nexec env --default-signal=XFSZ "
                         << Quote(kBinary) << " \"$@\"\n";
  fs::permissions(limited, fs::perms::owner_all);
  // The fault's line under the hexagram, and again below the prompts when the recorded
  // consultation, tried once more whole, ends.
  std::string scenario = R"scenario(size 80 25
env CHANGES_JOURNAL=@JOURNAL@
start
wait 24 18 "Do you have a color monitor? (Y/N) "
send "n\r"
wait 22 28 "Select an Option: "
send "4\r"
wait 24 4 "Do you wish to record this session? (Y/N) "
send "y\r"
wait 1 10 "Please enter your question now."
send "Shall I move to the coast?\r"
wait 2 8 "Enter the Line number (6,7,8,9): "
send "6\r8\r7\r9\r9\r7\r"
wait 24 2 "OPTIONS:"
row 23 " Not recorded in the journal: the file is too large (the file size limit)"
send "7\r"
wait 22 2 "Enter your comments now"
send "It looks promising.\r\r"
wait 23 1 "or enter \"Q\" to exit without saving the file: "
send "limited.ses\r"
wait 22 1 "Would you like to make a printed copy now? (Y/N) "
row 24 " Not recorded in the journal: the file is too large (the file size limit)"
send "n\r"
wait 22 28 "Select an Option: "
send "8\r"
exit 0
restored
)scenario";
  scenario.replace(scenario.find("@JOURNAL@"), 9, journal);
  std::ofstream(Path("scenario.txt")) << scenario;
  std::string out;
  EXPECT_EQ(
      RunShell("cd " + Quote(dir_.string()) + " && " + testing_shell::kPython + " " +
                   Quote(testing_shell::kHarness) + " scenario.txt --binary " + Quote(limited),
               out),
      0)
      << out;
  const common::Result<SessionRecord, SessionRecordFault> saved =
      DecodeSessionRecord(testing::FileBytes(Path("LIMITED.SES")));
  ASSERT_TRUE(saved.ok()) << "the session is saved";
  EXPECT_EQ(saved->Lines[0], "Shall I move to the coast?");
  EXPECT_EQ(saved->Lines[6], "It looks promising.");
  EXPECT_EQ(testing::FileBytes(journal), before);
  entry.id = 1;
  EXPECT_EQ(Entries(journal), std::vector<JournalEntry>{entry});
}

TEST_F(JournalE2eTest, TheVerbsAnswerWithoutATerminal) {
  const std::string journal = Path("journal.sqlite");
  JournalEntry entry = ByCoins();
  entry.recorded = true;
  entry.question = {"Shall I move to the coast?"};
  ASSERT_NO_FATAL_FAILURE(AddTo(journal, entry));
  entry.id = 1;
  const std::string run = "CHANGES_JOURNAL=" + Quote(journal) + " " + Quote(kBinary);
  std::string out;
  EXPECT_EQ(RunShell(run + " --journal </dev/null 2>&1", out), 0);
  EXPECT_EQ(out, JournalListing({entry}));
  EXPECT_EQ(RunShell(run + " --journal show 1 </dev/null 2>&1", out), 0);
  EXPECT_EQ(out, JournalEntryText(entry));
  EXPECT_EQ(RunShell(run + " --journal search COAST </dev/null 2>&1", out), 0);
  EXPECT_EQ(out, JournalListing({entry}));
  EXPECT_EQ(RunShell(run + " --journal export --format json </dev/null 2>/dev/null", out), 0);
  EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json::parse("[" + JournalEntryJson(entry) + "]"));
  EXPECT_EQ(RunShell(run + " --journal search coa </dev/null 2>&1", out), 0);
  EXPECT_EQ(out, JournalListing({entry}));
  EXPECT_EQ(RunShell(run + " --journal show 2 </dev/null 2>&1", out), 1);
  EXPECT_EQ(out, "changes: journal " + journal +
                     ": there is no such entry (entry 2; the only entry is 1)\n");
  EXPECT_EQ(RunShell(run + " --journal show x </dev/null 2>&1", out), 64);
  EXPECT_EQ(out,
            "changes: --journal show needs one entry number\n"
            "Try 'changes --help' for more information.\n");
  for (const char* words : {"''", "' '", "'' '\t'"}) {
    EXPECT_EQ(RunShell(run + " --journal search " + words + " </dev/null 2>&1", out), 64);
    EXPECT_EQ(out,
              "changes: --journal search needs words to look for\n"
              "Try 'changes --help' for more information.\n");
  }
  EXPECT_EQ(RunShell("CHANGES_JOURNAL=" + Quote(Path("none.sqlite")) + " " + Quote(kBinary) +
                         " --journal </dev/null 2>&1",
                     out),
            1);
  EXPECT_EQ(out, "changes: journal " + Path("none.sqlite") +
                     ": there is no journal yet (No such file or directory)\n");
  EXPECT_FALSE(fs::exists(Path("none.sqlite")));
}

}  // namespace
}  // namespace changes
