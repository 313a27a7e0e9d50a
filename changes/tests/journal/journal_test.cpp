// The journal database: entries kept and read back whole, newest first; the schema checked and
// brought up to date; files that are not journals left untouched; locks; two writers at once;
// the full-text search.
#include "journal/journal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"
#include "journal/journal_sink.h"
#include "testing/fixed_journal_clock.h"
#include "testing/test_files.h"
#include "testing/test_name.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

// Drives the journal through its public calls and checks the results against the SQLite file
// itself. Most tests share a fixture that gives each one its own scratch folder. Journals are
// opened there through helpers that check the outcome, while a second, raw SQLite connection
// prepares foreign files or holds a lock. Entries built by two small factories go in through Add
// and come back by id, by recency, in order or by search, so whole entries can be compared once
// their ids are filled in. The later tests cover error codes, query quoting and the sink that
// opens the journal on demand.
JournalEntry Consultation(std::vector<std::string> question, std::array<int, 6> lines, int received,
                          int resulting) {
  JournalEntry entry;
  entry.at = "2026-12-26T07:35:12+01:00";
  entry.method = "keys";
  entry.question = std::move(question);
  entry.lines = lines;
  entry.received = received;
  entry.resulting = resulting;
  return entry;
}

// The consultation the session tests record: lines 6 8 7 9 9 7, King Wen 33 leading to 22.
JournalEntry Coast() {
  JournalEntry entry = Consultation({"Shall I move to the coast?"}, {6, 8, 7, 9, 9, 7}, 33, 22);
  entry.comments = {"It looks promising."};
  entry.session = "COAST.SES";
  return entry;
}

// Journals opened as locals of a test body are destroyed before the fixture, so the folder is
// removed only after their connections have gone.
class JournalTest : public ::testing::Test {
 protected:
  JournalTest()
      : dir_(testing_files::MakeScratchDir("changes_journal_" + testing::CurrentTestName())) {}
  ~JournalTest() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name = "journal.sqlite") const {
    return (dir_ / name).string();
  }
  // Uses EXPECT because ASSERT cannot return from a function with a result. A failed opening is
  // therefore reported and a null pointer handed back, which callers here dereference without a
  // further check.
  std::unique_ptr<Journal> Open(Journal::Mode mode = Journal::Mode::kCreate, int busy = 500) {
    JournalResult<std::unique_ptr<Journal>> opened = Journal::Open(Path(), mode, busy);
    EXPECT_TRUE(opened) << opened.error.reason;
    // The pointer is a member of a local, not a local itself, so it needs the explicit move to
    // leave the result.
    return std::move(opened.value);
  }
  // Expects the opening to fail and to yield no journal, then returns the error so that the caller
  // can check which fault it was.
  JournalError OpenFails(Journal::Mode mode = Journal::Mode::kCreate) {
    JournalResult<std::unique_ptr<Journal>> opened = Journal::Open(Path(), mode, 100);
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.value, nullptr);
    return opened.error;
  }
  // Runs SQL on the journal file through a connection of its own.
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves only this helper, not the test that called it; the calling test goes on after
    // a failure here.
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message != nullptr ? message : "");
    // SQLite allocates the message, so it must go back through sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(message);
    sqlite3_close(db);
  }

  fs::path dir_;
};

// Keeps the order of the entries, so comparing the ids also checks the sorting.
std::vector<JournalEntryId> Ids(const std::vector<JournalEntry>& entries) {
  std::vector<JournalEntryId> ids;
  for (const JournalEntry& entry : entries) ids.push_back(entry.id);
  return ids;
}

TEST_F(JournalTest, EntriesComeBackWholeNewestFirst) {
  const std::vector<JournalEntry> added = {
      Coast(),
      Consultation({}, {9, 9, 9, 9, 9, 9}, 1, 2),
      Consultation({"What of the new work?", "And of the old?"}, {7, 7, 7, 7, 7, 7}, 1, 1),
  };
  {
    // The inner scope closes this journal before the next one is opened, so what is read below has
    // to come from the file.
    std::unique_ptr<Journal> journal = Open();
    for (std::size_t i = 0; i < added.size(); ++i) {
      JournalResult<JournalEntryId> id = journal->Add(added[i]);
      ASSERT_TRUE(id) << id.error.reason;
      EXPECT_EQ(id.value, static_cast<JournalEntryId>(i + 1));
    }
  }
  std::vector<JournalEntry> expected = added;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expected[i].id = static_cast<JournalEntryId>(i + 1);
  }
  // A later run reads what an earlier one wrote.
  std::unique_ptr<Journal> journal = Open(Journal::Mode::kExisting);
  const JournalResult<std::vector<JournalEntry>> newest = journal->Newest(-1);
  ASSERT_TRUE(newest) << newest.error.reason;
  // Newest runs from the highest id down, and -1 sets no limit. ForEach, further down, runs the
  // other way, from the oldest entry on, which is why it is compared with expected unreversed.
  EXPECT_EQ(newest.value, (std::vector<JournalEntry>{expected[2], expected[1], expected[0]}));
  EXPECT_EQ(Ids(journal->Newest(2).value), (std::vector<JournalEntryId>{3, 2}));
  EXPECT_EQ(journal->Entry(1).value, expected[0]);
  EXPECT_EQ(journal->Entry(4).error.fault, JournalFault::kNoSuchEntry);
  std::vector<JournalEntry> all;
  // ForEach, like Complete, returns an error that converts to true when something went wrong, so
  // EXPECT_FALSE means success.
  EXPECT_FALSE(journal->ForEach([&all](const JournalEntry& entry) { all.push_back(entry); }));
  EXPECT_EQ(all, expected);
}

TEST_F(JournalTest, CompletingAnEntrySetsItsCommentsAndSession) {
  std::unique_ptr<Journal> journal = Open();
  JournalEntry entry = Consultation({"Shall I move to the coast?"}, {6, 8, 7, 9, 9, 7}, 33, 22);
  const JournalEntryId id = journal->Add(entry).value;
  EXPECT_FALSE(journal->Complete(id, {"It looks promising.", "Wait for spring."}, "COAST.SES"));
  entry.id = id;
  entry.comments = {"It looks promising.", "Wait for spring."};
  entry.session = "COAST.SES";
  EXPECT_EQ(journal->Entry(id).value, entry);
  // The word stands only in a comment that arrived through Complete, so this finds the entry only
  // if completing also updates the search index.
  EXPECT_EQ(Ids(journal->Search({"spring"}, -1).value), (std::vector<JournalEntryId>{id}));
  EXPECT_EQ(journal->Complete(id + 1, {}, "").fault, JournalFault::kNoSuchEntry);
}

TEST_F(JournalTest, ValuesNoConsultationGivesAreRefused) {
  std::unique_ptr<Journal> journal = Open();
  // One value is out of range in each entry: a line of 5 where 6 to 9 are possible, a received
  // hexagram of 0 and a resulting one of 65, just outside 1 to 64.
  for (const JournalEntry& entry :
       {Consultation({}, {5, 7, 7, 7, 7, 7}, 1, 1), Consultation({}, {7, 7, 7, 7, 7, 7}, 0, 1),
        Consultation({}, {7, 7, 7, 7, 7, 7}, 1, 65)}) {
    EXPECT_TRUE(journal->Add(entry).error);
  }
  // A refused entry must leave no row behind, not just return an error.
  EXPECT_TRUE(journal->Newest(-1).value.empty());
}

TEST_F(JournalTest, ANewJournalIsPrivateAndInWalMode) {
  // The temporary journal is closed at the end of this statement, so the file is examined with no
  // connection open.
  Open()->Add(Coast());
  struct stat status {};
  ASSERT_EQ(::stat(Path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // The database header's read and write versions are 2 in WAL mode.
  const std::string header = testing::FileBytes(Path()).substr(0, 20);
  // The explicit length keeps the closing NUL, which is part of the 16-byte signature; without it
  // the string would end at 15 characters. Bytes 16 and 17 hold the page size, so the two versions
  // follow at 18 and 19.
  EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);
}

TEST_F(JournalTest, AnEmptyFileOrAnEmptyJournalOfVersionZeroIsBroughtUpToDate) {
  // SQLite takes a file of no bytes for an empty database, so the journal has to be set up in it
  // just as in a new file.
  testing::WriteFileBytes(Path(), "");
  Open()->Add(Coast());
  EXPECT_EQ(Open(Journal::Mode::kExisting)->Newest(-1).value.size(), 1u);
  // A journal whose creation stopped after its stamp and before its tables.
  fs::remove(Path());
  // Only the application id is set; user_version stays at 0. The Add below can succeed only if
  // opening in kExisting mode also makes the tables.
  Sql("PRAGMA application_id = 1415673458");
  EXPECT_TRUE(Open(Journal::Mode::kExisting)->Add(Coast()));
}

TEST_F(JournalTest, FilesThatAreNotJournalsOfThisVersionAreLeftUntouched) {
  struct Case {
    const char* what;
    std::string sql;    // makes the file through SQLite, when not empty
    std::string bytes;  // otherwise the file's bytes
    JournalFault fault;
  };
  // The second case has a valid signature followed by 4080 bytes of 0xff, so checking the first 16
  // bytes alone would not reveal it. The last one carries the journal's own application id and
  // differs only in its version, hence a different fault.
  const std::vector<Case> cases = {
      {"text", "", std::string(4096, 'x'), JournalFault::kNotAJournal},
      {"a damaged header", "", std::string("SQLite format 3\0", 16) + std::string(4080, '\xff'),
       JournalFault::kNotAJournal},
      {"another program's database", "CREATE TABLE notes (text TEXT)", "",
       JournalFault::kNotAJournal},
      {"a newer journal", "PRAGMA application_id = 1415673458; PRAGMA user_version = 2", "",
       JournalFault::kNewerVersion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Path());
    if (c.sql.empty()) {
      testing::WriteFileBytes(Path(), c.bytes);
    } else {
      Sql(c.sql);
    }
    // Comparing all the bytes would also catch a small write made before the refusal, such as a
    // stamp or a switch of the journal mode in the header. kCreate is tried too, since creating
    // must not overwrite a file that is already there.
    const std::string before = testing::FileBytes(Path());
    for (Journal::Mode mode : {Journal::Mode::kCreate, Journal::Mode::kExisting}) {
      EXPECT_EQ(OpenFails(mode).fault, c.fault);
    }
    EXPECT_EQ(testing::FileBytes(Path()), before);
  }
}

TEST_F(JournalTest, AJournalThatCannotBeMadeOrIsMissingIsAFault) {
  testing::WriteFileBytes(Path("file"), "");
  // The first path uses a regular file as if it were a folder; the second is itself a folder.
  for (const std::string& path : {Path("file") + "/journal.sqlite", dir_.string()}) {
    SCOPED_TRACE(path);
    const JournalResult<std::unique_ptr<Journal>> opened =
        Journal::Open(path, Journal::Mode::kCreate, 100);
    EXPECT_EQ(opened.error.fault, JournalFault::kCannotOpen);
    EXPECT_FALSE(opened.error.reason.empty());
  }
  EXPECT_EQ(OpenFails(Journal::Mode::kExisting).fault, JournalFault::kMissing);
  EXPECT_FALSE(fs::exists(Path())) << "reading never creates the journal";
}

TEST_F(JournalTest, AWriterThatHoldsTheJournalTooLongLocksItOutUntilItIsDone) {
  // The short wait makes the blocked Add below give up quickly.
  std::unique_ptr<Journal> journal = Open(Journal::Mode::kCreate, 50);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without any change to the data, and keeps it
  // until the COMMIT.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(journal->Add(Coast()).error.fault, JournalFault::kLocked);
  // Readers do not wait for a writer.
  EXPECT_TRUE(journal->Newest(50));
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The id is 1, so the attempt that was locked out left no entry behind.
  EXPECT_EQ(journal->Add(Coast()).value, 1);
}

TEST_F(JournalTest, TwoProgramsAddingAtOnceBothKeepEveryEntry) {
  constexpr int kEach = 150;
  std::vector<pid_t> writers;
  for (const char* method : {"coins", "yarrow"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must end in _exit. Returning from here would run the rest of the test in the child
    // as well, and the fixture's destructor would remove the folder the other processes are still
    // using.
    if (pid == 0) {
      // Both create the journal too: neither finds it there at the start. Each waits for the
      // other as long as a loaded machine may keep it (a sync of the log can take seconds).
      JournalResult<std::unique_ptr<Journal>> opened =
          Journal::Open(Path(), Journal::Mode::kCreate, 60000);
      int failures = opened ? 0 : 1;
      if (!opened) std::fprintf(stderr, "open: %s\n", opened.error.reason.c_str());
      for (int i = 0; opened && i < kEach; ++i) {
        // The question holds the writer's name and a running number, from which the parent can
        // later check the order of each writer's entries.
        JournalEntry entry = Consultation({method, std::to_string(i)}, {7, 8, 7, 8, 7, 8}, 63, 63);
        entry.method = method;
        const JournalError error = opened.value->Add(entry).error;
        if (error) std::fprintf(stderr, "add: %s\n", error.reason.c_str());
        failures += error ? 1 : 0;
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    writers.push_back(pid);
  }
  for (pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::vector<JournalEntry> all;
  ASSERT_FALSE(Open(Journal::Mode::kExisting)->ForEach([&all](const JournalEntry& entry) {
    all.push_back(entry);
  }));
  // The ids must run from 1 to 300 without a gap. The two writers may interleave in any way, but
  // the numbers of each must rise by one: coins 0, yarrow 0, coins 1 passes, coins 1 before coins
  // 0 does not. A method's counter in next starts at 0 on first use.
  ASSERT_EQ(all.size(), 2u * kEach);
  std::map<std::string, int> next;
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].id, static_cast<JournalEntryId>(i + 1));
    ASSERT_EQ(all[i].question.size(), 2u);
    EXPECT_EQ(all[i].question[0], all[i].method);
    EXPECT_EQ(all[i].question[1], std::to_string(next[all[i].method]++)) << "in its order";
  }
}

TEST_F(JournalTest, SearchFindsEveryWordInQuestionsAndCommentsNewestFirst) {
  std::unique_ptr<Journal> journal = Open();
  JournalEntry cafe =
      Consultation({"Shall I open the café by the coast?"}, {7, 7, 7, 7, 7, 7}, 1, 1);
  JournalEntry letter = Consultation({"Should I answer her letter?"}, {8, 8, 8, 8, 8, 8}, 2, 2);
  letter.comments = {"Write it by the coast, in spring."};
  JournalEntry quiet = Consultation({}, {8, 8, 8, 8, 8, 8}, 2, 2);
  // Made of what a full-text query would read as operators: quotes, NOT, OR, a hyphen and a star.
  quiet.comments = {"\"NOT\" OR coast-line *"};
  // The order of adding fixes the ids the cases rely on: the coast entry is 1, cafe 2, letter 3
  // and quiet 4.
  for (const JournalEntry& entry : {Coast(), cafe, letter, quiet}) journal->Add(entry);
  struct Case {
    std::vector<std::string> words;
    std::vector<JournalEntryId> ids;
  };
  // A search that holds no word at all, whether it is empty, blank or only punctuation, succeeds
  // with no entries; it neither fails nor lists everything.
  const std::vector<Case> cases = {
      {{"coast"}, {4, 3, 2, 1}},
      {{"COAST"}, {4, 3, 2, 1}},  // any case
      {{"cafe"}, {2}},            // accents do not matter
      {{"CAFÉ"}, {2}},
      {{"coast", "spring"}, {3}},     // every word, in question or comments
      {{"coast spring"}, {3}},        // words within one argument too
      {{"promising", "coast"}, {1}},  // the comment and the question of one entry
      {{"spring", "promising"}, {}},  // in different entries: no match
      {{"coa"}, {}},                  // whole words
      {{"NOT"}, {4}},                 // query syntax is taken as words
      {{"OR", "line"}, {4}},
      {{"\"NOT\""}, {4}},
      {{"coast-line"}, {4}},  // a phrase of its two words
      {{"*"}, {}},
      {{"\""}, {}},
      {{"?!"}, {}},
      {{}, {}},
      {{" "}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(JournalMatchQuery(c.words));
    const JournalResult<std::vector<JournalEntry>> found = journal->Search(c.words, -1);
    ASSERT_TRUE(found) << found.error.reason;
    EXPECT_EQ(Ids(found.value), c.ids);
  }
  EXPECT_EQ(Ids(journal->Search({"coast"}, 2).value), (std::vector<JournalEntryId>{4, 3}));
  EXPECT_EQ(journal->Search({"letter"}, -1).value, (std::vector<JournalEntry>{[&letter] {
              JournalEntry e = letter;
              e.id = 3;
              return e;
            }()}));
}

TEST(JournalFaultOf, AFullDiskIsToldApartFromOtherIoErrors) {
  // The system's errno matters only beside an I/O error. SQLITE_BUSY with ENOSPC is still a lock,
  // and SQLITE_FULL means a full disk even with an errno of 0.
  const struct {
    int code;
    int systemErrno;
    JournalFault fault;
  } cases[] = {
      {SQLITE_FULL, 0, JournalFault::kDiskFull},
      // The write-ahead log's index could not grow, or a page could not be written.
      {SQLITE_IOERR_SHMSIZE, ENOSPC, JournalFault::kDiskFull},
      {SQLITE_IOERR_WRITE, ENOSPC, JournalFault::kDiskFull},
      {SQLITE_IOERR_WRITE, EDQUOT, JournalFault::kDiskFull},
      {SQLITE_IOERR_READ, EIO, JournalFault::kReadWrite},
      {SQLITE_IOERR, 0, JournalFault::kReadWrite},
      {SQLITE_BUSY, ENOSPC, JournalFault::kLocked},
      {SQLITE_CANTOPEN, ENOENT, JournalFault::kCannotOpen},
      {SQLITE_NOTADB, 0, JournalFault::kNotAJournal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " errno " + std::to_string(c.systemErrno));
    EXPECT_EQ(JournalFaultOf(c.code, c.systemErrno), c.fault);
  }
}

TEST(JournalMatchQuery, EachWordIsOneQuotedString) {
  // Arguments are split at white space, so three of them give five strings. A quote inside a word
  // is doubled and the word then quoted, which turns \"no\" into three quotes, no, and three
  // quotes.
  EXPECT_EQ(JournalMatchQuery({"coast", " the  sea\t", "say \"no\""}),
            "\"coast\" \"the\" \"sea\" \"say\" \"\"\"no\"\"\"");
  EXPECT_EQ(JournalMatchQuery({"", " "}), "");
}

TEST_F(JournalTest, TheFileSinkMakesItsFolderAndDatesEachEntryByItsClock) {
  testing::FixedJournalClock clock({1798266912, 3600});
  const JournalLocation location{Path("data/changes/journal.sqlite"), Path("data/changes")};
  FileJournalSink sink(location, clock);
  EXPECT_FALSE(fs::exists(Path("data"))) << "nothing is made before the first entry";
  JournalEntry entry = Coast();
  // The sink has to replace both the time and the id set here: the entry is stored with the
  // clock's time and as number 1.
  entry.at = "not this";
  entry.id = 99;
  const JournalResult<JournalEntryId> id = sink.Add(entry);
  ASSERT_TRUE(id) << id.error.reason;
  EXPECT_EQ(id.value, 1);
  // One minute later and in another zone: 06:36:12 UTC less five hours is 01:36:12, so the offset
  // is taken anew for each entry.
  clock.moment = {1798266912 + 60, -5 * 3600};
  EXPECT_EQ(sink.Add(entry).value, 2);
  EXPECT_FALSE(sink.Complete(2, {"Later."}, "LATER"));
  // This is the outermost folder that was missing, so the folders made on the way are private too,
  // not just the last one.
  EXPECT_EQ(fs::status(Path("data")).permissions() & fs::perms::all, fs::perms::owner_all);

  JournalResult<std::unique_ptr<Journal>> journal =
      Journal::Open(location.path, Journal::Mode::kExisting, 100);
  ASSERT_TRUE(journal);
  std::vector<JournalEntry> all = journal.value->Newest(-1).value;
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].at, "2026-12-26T07:35:12+01:00");
  EXPECT_EQ(all[0].at, "2026-12-26T01:36:12-05:00");
  EXPECT_EQ(all[0].comments, (std::vector<std::string>{"Later."}));
  EXPECT_EQ(all[0].session, "LATER");
}

TEST_F(JournalTest, TheFileSinkTriesAgainAtTheNextEntry) {
  testing::FixedJournalClock clock({0, 0});
  testing::WriteFileBytes(Path(), std::string(4096, 'x'));
  // The empty folder leaves the sink nothing to make. The file that is no journal shows up at the
  // first Add, and once it is removed the same sink must succeed, so a failed opening must not be
  // remembered.
  FileJournalSink sink({Path(), ""}, clock, 50);
  EXPECT_EQ(sink.Add(Coast()).error.fault, JournalFault::kNotAJournal);
  fs::remove(Path());
  EXPECT_EQ(sink.Add(Coast()).value, 1);
}

}  // namespace
}  // namespace changes
