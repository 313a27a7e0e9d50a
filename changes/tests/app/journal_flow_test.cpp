// Whole runs of the program with a journal: the entries scripted consultations add (a fixed
// clock dates them), and journals that cannot be written, which cost the consultation nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/run_changes.h"
#include "journal/journal.h"
#include "journal/journal_sink.h"
#include "testing/fixed_journal_clock.h"
#include "testing/session_fixture.h"
#include "testing/test_files.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

// 2026-12-26 07:35:12 at UTC+1.
constexpr JournalMoment kMoment{1798266912, 3600};

constexpr const char* kRecordedConsultation =
    "4\r"                           // input a gram
    "y\r"                           // record it
    "Shall I move to the coast?\r"  // the question
    "6\r8\r7\r9\r9\r7\r"            // the six lines, bottom up
    "7\r"                           // leave the options bar
    "It looks promising.\r\r"       // a comment
    "coast.ses\r"                   // save
    "y\r|";                         // print, after the top-of-page pause

std::string FrameRow(const ScreenFrame& frame, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column)
    text += static_cast<char>(frame.At(column, row).ch);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The file sink, noting the screen the user sees whenever an entry is added.
class WatchedSink : public JournalSink {
 public:
  WatchedSink(JournalLocation location, JournalClock& clock, const HeadlessBackend& backend,
              int busy)
      : sink_(std::move(location), clock, busy), backend_(backend) {}
  JournalResult<JournalEntryId> Add(const JournalEntry& entry) override {
    shownAtAdd.push_back(FrameRow(backend_.Shown(), 2));
    return sink_.Add(entry);
  }
  JournalStatus Complete(JournalEntryId id, const std::vector<std::string>& comments,
                         const std::string& session) override {
    return sink_.Complete(id, comments, session);
  }
  std::vector<std::string> shownAtAdd;  // row 2 of the frame shown at each entry

 private:
  FileJournalSink sink_;
  const HeadlessBackend& backend_;
};

class JournalFlowTest : public testing::SessionTest {
 protected:
  JournalFlowTest() {
    screen.keys.OnPresent = [this](const ScreenFrame& frame) {
      for (int row : {23, 24}) {
        const std::string text = std::to_string(row) + ":" + FrameRow(frame, row);
        if (text.find("journal") != std::string::npos &&
            (journalLines.empty() || journalLines.back() != text)) {
          journalLines.push_back(text);
        }
      }
    };
  }
  std::string JournalPath() const { return (Dir() / "journal.sqlite").string(); }
  // Types the keys; '|' is the key that ends a "Press any key" pause, which drops every key
  // typed ahead, so the key after it arrives a poll later.
  void Type(const std::string& keys) {
    bool afterPause = false;
    for (char c : keys) {
      if (c == '|') {
        screen.keys.AddKey(' ');
        afterPause = true;
        continue;
      }
      screen.keys.AddKey(static_cast<std::uint8_t>(c), afterPause ? 1 : 0);
      afterPause = false;
    }
  }
  // A run of the program with the journal at `path` (none when empty), the colour question
  // answered N.
  void Run(const std::string& keys, const std::string& path, int busy = 500) {
    WatchedSink sink({path, ""}, clock, screen.keys, busy);
    Type(std::string("n\r") + keys);
    EXPECT_TRUE(RunChanges(screen.con, reading,
                           AppSettings{&printer, &directory, CastMethod::kKeys, nullptr,
                                       path.empty() ? nullptr : &sink})
                    .ok());
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    shownAtAdd = sink.shownAtAdd;
  }
  std::vector<JournalEntry> Entries() {
    JournalResult<std::unique_ptr<Journal>> journal =
        Journal::Open(JournalPath(), Journal::Mode::kRead, 500);
    EXPECT_TRUE(journal) << journal.error().reason;
    if (!journal) return {};
    JournalResult<std::vector<JournalEntry>> entries = (*journal)->Newest(-1);
    EXPECT_TRUE(entries) << entries.error().reason;
    return entries ? *entries : std::vector<JournalEntry>{};
  }

  testing::FixedJournalClock clock{kMoment};
  std::vector<std::string> journalLines;  // "row:text" of the journal's lines as shown
  std::vector<std::string> shownAtAdd;
};

JournalEntry Coast() {
  JournalEntry entry;
  entry.id = 1;
  entry.at = "2026-12-26T07:35:12+01:00";
  entry.method = "typed";
  entry.recorded = true;
  entry.question = {"Shall I move to the coast?"};
  entry.lines = {6, 8, 7, 9, 9, 7};
  entry.received = 33;
  entry.resulting = 22;
  entry.comments = {"It looks promising."};
  entry.session = "COAST.SES";
  return entry;
}

TEST_F(JournalFlowTest, ARecordedConsultationIsDatedWithItsQuestionCommentsAndSession) {
  Run(std::string(kRecordedConsultation) + "6\r7\r8\r", JournalPath());
  EXPECT_EQ(Entries(), std::vector<JournalEntry>{Coast()});
  EXPECT_EQ(shownAtAdd, (std::vector<std::string>{"                                 33     TUN"}))
      << "the hexagram is on the screen before the entry is added";
  EXPECT_TRUE(journalLines.empty());
}

// Recorded, its question left empty (Enter on its first line): the entry says it was recorded,
// so that the journal shows an empty question rather than none (JournalCommandTest shows it).
TEST_F(JournalFlowTest, ARecordedConsultationWithAnEmptyQuestionIsRecorded) {
  Run("4\ry\r\r6\r8\r7\r9\r9\r7\r7\r\rcoast.ses\rn\r8\r", JournalPath());
  JournalEntry entry = Coast();
  entry.question = {};
  entry.comments = {};
  EXPECT_EQ(Entries(), std::vector<JournalEntry>{entry});
}

TEST_F(JournalFlowTest, EveryCastOrTypedReadingIsAnEntryAnExaminationIsNot) {
  Run("2\rn\rabcdef7\r"              // a cast, not recorded
      "3\r1\r7\r"                    // hexagram 1 examined
      "4\rn\r9\r9\r9\r9\r9\r9\r7\r"  // typed, not recorded
      "8\r",
      JournalPath());
  const std::vector<JournalEntry> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].method, "typed");
  EXPECT_EQ(entries[0].lines, (std::array<int, 6>{9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(entries[0].received, 1);
  EXPECT_EQ(entries[0].resulting, 2);
  EXPECT_EQ(entries[1].method, "keys");
  EXPECT_EQ(entries[1].lines, (std::array<int, 6>{8, 9, 6, 7, 8, 9}));
  for (const JournalEntry& entry : entries) {
    EXPECT_EQ(entry.at, "2026-12-26T07:35:12+01:00");
    EXPECT_FALSE(entry.recorded);
    EXPECT_TRUE(entry.question.empty());
    EXPECT_TRUE(entry.comments.empty());
    EXPECT_EQ(entry.session, "");
  }
}

TEST_F(JournalFlowTest, ARecalledSessionWithNewCommentsIsAnEntryOfItsOwn) {
  Run(std::string(kRecordedConsultation) + "8\r", JournalPath());
  clock.moment.unixSeconds += 86400;
  Run("5\rcoast.ses\rn\r"  // recalled, not printed
      "7\rSpring came.\r\r"
      "coast2.ses\rn\r8\r",
      JournalPath());
  JournalEntry recalled = Coast();
  recalled.id = 2;
  recalled.at = "2026-12-27T07:35:12+01:00";
  recalled.method = "recalled";
  recalled.comments = {"It looks promising.", "Spring came."};
  recalled.session = "COAST2.SES";
  EXPECT_EQ(Entries(), (std::vector<JournalEntry>{recalled, Coast()}));
}

// The journals that cannot be written: the consultation, its session file and its printed copy
// are those of a run without a journal, and one line says why.
TEST_F(JournalFlowTest, AJournalThatCannotBeWrittenCostsTheConsultationNothing) {
  const std::string keys = std::string(kRecordedConsultation) + "8\r";
  Run(keys, "");  // no journal
  const std::string session = testing::FileBytes(Dir() / "COAST.SES");
  ASSERT_EQ(session.size(), 1535u);
  const auto printed = printer.jobs;
  ASSERT_EQ(printed.size(), 1u);

  struct Case {
    const char* what;
    std::string path;
    std::string line;
  };
  testing::WriteFileBytes(Dir() / "plain", "");
  testing::WriteFileBytes(Dir() / "text.sqlite", std::string(4096, 'x'));
  const std::vector<Case> cases = {
      {"unwritable", (Dir() / "plain" / "journal.sqlite").string(),
       " Not recorded in the journal: it cannot be created or opened"},
      {"a folder", Dir().string(), " Not recorded in the journal: it cannot be created or opened"},
      {"corrupt", (Dir() / "text.sqlite").string(),
       " Not recorded in the journal: the file is not a journal of changes"},
      {"locked", JournalPath(), " Not recorded in the journal: another program holds it locked"},
  };
  ASSERT_TRUE(Journal::Open(JournalPath(), Journal::Mode::kCreate, 500));
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(JournalPath().c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Dir() / "COAST.SES");
    printer.jobs.clear();
    journalLines.clear();
    const std::string before = fs::is_regular_file(c.path) ? testing::FileBytes(c.path) : "";
    Run(keys, c.path, 50);
    EXPECT_EQ(testing::FileBytes(Dir() / "COAST.SES"), session);
    EXPECT_EQ(printer.jobs, printed);
    // At the hexagram, and again when the recorded consultation is tried once more at its end.
    EXPECT_EQ(journalLines, (std::vector<std::string>{"23:" + c.line, "24:" + c.line}));
    if (fs::is_regular_file(c.path)) {
      EXPECT_EQ(testing::FileBytes(c.path), before);
    }
  }
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace changes
