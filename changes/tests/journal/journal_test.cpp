// The journal database: entries kept and read back whole, newest first; the schema checked and
// brought up to date; files that are not journals, or damaged, left untouched; symbolic links
// never followed; modes made private; read-only journals read; locks; two writers at once; the
// file size limit.
#include "journal/journal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"
#include "journal/journal_schema.h"
#include "journal/journal_sink.h"
#include "testing/fixed_journal_clock.h"
#include "testing/test_files.h"
#include "testing/test_name.h"
#include "testing/unprivileged.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

JournalEntry Consultation(std::vector<std::string> question, std::array<int, 6> lines, int received,
                          int resulting) {
  JournalEntry entry;
  entry.at = "2026-12-26T07:35:12+01:00";
  entry.method = "keys";
  entry.recorded = !question.empty();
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

std::unique_ptr<Journal> OpenAt(const std::string& path, Journal::Mode mode, int busy = 500) {
  JournalResult<std::unique_ptr<Journal>> opened = Journal::Open(path, mode, busy);
  EXPECT_TRUE(opened) << opened.error().reason;
  return opened ? std::move(*opened) : nullptr;
}

JournalError OpenFailsAt(const std::string& path, Journal::Mode mode) {
  JournalResult<std::unique_ptr<Journal>> opened = Journal::Open(path, mode, 100);
  EXPECT_FALSE(opened);
  return opened ? JournalError{} : opened.error();
}

class JournalTest : public ::testing::Test {
 protected:
  JournalTest()
      : dir_(testing_files::MakeScratchDir("changes_journal_" + testing::CurrentTestName())) {}
  ~JournalTest() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name = "journal.sqlite") const {
    return (dir_ / name).string();
  }
  std::unique_ptr<Journal> Open(Journal::Mode mode = Journal::Mode::kCreate, int busy = 500) {
    return OpenAt(Path(), mode, busy);
  }
  JournalError OpenFails(Journal::Mode mode = Journal::Mode::kCreate) {
    return OpenFailsAt(Path(), mode);
  }
  // Runs SQL on the journal file through a connection of its own.
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message != nullptr ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
  }

  fs::path dir_;
};

std::vector<JournalEntryId> Ids(const JournalResult<std::vector<JournalEntry>>& entries) {
  EXPECT_TRUE(entries) << entries.error().reason;
  std::vector<JournalEntryId> ids;
  if (!entries) return ids;
  for (const JournalEntry& entry : *entries) ids.push_back(entry.id);
  return ids;
}

std::vector<JournalEntry> All(Journal& journal) {
  std::vector<JournalEntry> all;
  const JournalStatus read = journal.ForEach([&all](const JournalEntry& e) { all.push_back(e); });
  EXPECT_TRUE(read) << read.error().reason;
  return all;
}

TEST_F(JournalTest, EntriesComeBackWholeNewestFirst) {
  const std::vector<JournalEntry> added = {
      Coast(),
      Consultation({}, {9, 9, 9, 9, 9, 9}, 1, 2),
      Consultation({"What of the new work?", "And of the old?"}, {7, 7, 7, 7, 7, 7}, 1, 1),
  };
  {
    std::unique_ptr<Journal> journal = Open();
    for (std::size_t i = 0; i < added.size(); ++i) {
      JournalResult<JournalEntryId> id = journal->Add(added[i]);
      ASSERT_TRUE(id) << id.error().reason;
      EXPECT_EQ(*id, static_cast<JournalEntryId>(i + 1));
    }
  }
  std::vector<JournalEntry> expected = added;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expected[i].id = static_cast<JournalEntryId>(i + 1);
  }
  // A later run reads what an earlier one wrote.
  std::unique_ptr<Journal> journal = Open(Journal::Mode::kRead);
  const JournalResult<std::vector<JournalEntry>> newest = journal->Newest(-1);
  ASSERT_TRUE(newest) << newest.error().reason;
  EXPECT_EQ(*newest, (std::vector<JournalEntry>{expected[2], expected[1], expected[0]}));
  EXPECT_EQ(Ids(journal->Newest(2)), (std::vector<JournalEntryId>{3, 2}));
  EXPECT_EQ(*journal->Entry(1), expected[0]);
  EXPECT_EQ(journal->Entry(4).error().fault, JournalFault::kNoSuchEntry);
  EXPECT_EQ(journal->Entry(0).error().fault, JournalFault::kNoSuchEntry);
  EXPECT_EQ(All(*journal), expected);
  const JournalResult<JournalSpan> span = journal->Span();
  ASSERT_TRUE(span);
  EXPECT_EQ(span->first, 1);
  EXPECT_EQ(span->last, 3);
  EXPECT_EQ(span->count, 3);
}

TEST_F(JournalTest, AnEmptyQuestionIsToldFromOneNotRecorded) {
  JournalEntry asked = Consultation({}, {7, 8, 7, 8, 7, 8}, 63, 63);
  asked.recorded = true;  // recorded, its question left empty
  const JournalEntry unasked = Consultation({}, {7, 8, 7, 8, 7, 8}, 63, 63);
  JournalEntry commented = unasked;  // text given is kept, recorded or not
  commented.comments = {"Later."};
  std::unique_ptr<Journal> journal = Open();
  for (const JournalEntry& entry : {asked, unasked, commented}) ASSERT_TRUE(journal->Add(entry));
  const std::vector<JournalEntry> all = All(*journal);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(all[0].recorded);
  EXPECT_FALSE(all[1].recorded);
  EXPECT_TRUE(all[2].recorded);
  EXPECT_EQ(all[2].comments, std::vector<std::string>{"Later."});
  for (const JournalEntry& entry : all) EXPECT_TRUE(entry.question.empty());
  EXPECT_TRUE(journal->Complete(2, {"Now recorded."}, ""));
  EXPECT_FALSE(journal->Entry(2)->recorded) << "completing keeps the question as it was";
  const JournalResult<JournalSpan> empty = Open()->Span();
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->count, 3);
}

TEST_F(JournalTest, CompletingAnEntrySetsItsCommentsAndSession) {
  std::unique_ptr<Journal> journal = Open();
  JournalEntry entry = Consultation({"Shall I move to the coast?"}, {6, 8, 7, 9, 9, 7}, 33, 22);
  const JournalEntryId id = *journal->Add(entry);
  EXPECT_TRUE(journal->Complete(id, {"It looks promising.", "Wait for spring."}, "COAST.SES"));
  entry.id = id;
  entry.comments = {"It looks promising.", "Wait for spring."};
  entry.session = "COAST.SES";
  EXPECT_EQ(*journal->Entry(id), entry);
  EXPECT_EQ(Ids(journal->Search({"spring"}, -1)), (std::vector<JournalEntryId>{id}));
  EXPECT_EQ(Ids(journal->Search({"promis"}, -1)), (std::vector<JournalEntryId>{id}));
  // The old comments leave the index with them.
  EXPECT_TRUE(journal->Complete(id, {"Changed."}, ""));
  EXPECT_EQ(Ids(journal->Search({"spring"}, -1)), (std::vector<JournalEntryId>{}));
  EXPECT_EQ(Ids(journal->Search({"changed"}, -1)), (std::vector<JournalEntryId>{id}));
  EXPECT_EQ(journal->Complete(id + 1, {}, "").error().fault, JournalFault::kNoSuchEntry);
}

TEST_F(JournalTest, ValuesNoConsultationGivesAreRefused) {
  std::unique_ptr<Journal> journal = Open();
  for (const JournalEntry& entry :
       {Consultation({}, {5, 7, 7, 7, 7, 7}, 1, 1), Consultation({}, {7, 7, 7, 7, 7, 7}, 0, 1),
        Consultation({}, {7, 7, 7, 7, 7, 7}, 1, 65)}) {
    EXPECT_FALSE(journal->Add(entry));
  }
  EXPECT_TRUE(journal->Newest(-1)->empty());
}

TEST_F(JournalTest, ANewJournalIsPrivateAndInWalMode) {
  ASSERT_TRUE(Open()->Add(Coast()));
  struct stat status {};
  ASSERT_EQ(::stat(Path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // The database header's read and write versions are 2 in WAL mode.
  const std::string header = testing::FileBytes(Path()).substr(0, 20);
  EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);
}

TEST_F(JournalTest, AnEmptyFileOrAnEmptyJournalOfVersionZeroIsBroughtUpToDate) {
  testing::WriteFileBytes(Path(), "");
  ASSERT_TRUE(Open()->Add(Coast()));
  EXPECT_EQ(Open(Journal::Mode::kRead)->Newest(-1)->size(), 1u);
  // A journal whose creation stopped after its stamp and before its tables.
  fs::remove(Path());
  Sql("PRAGMA application_id = 1415673458");
  EXPECT_TRUE(Open(Journal::Mode::kRead)->Newest(-1)) << "made a journal when it can be";
  EXPECT_TRUE(Open()->Add(Coast()));
}

TEST_F(JournalTest, FilesThatAreNotJournalsOfThisVersionAreLeftUntouched) {
  struct Case {
    const char* what;
    std::string sql;    // makes the file through SQLite, when not empty
    std::string bytes;  // otherwise the file's bytes
    JournalFault fault;
  };
  const std::vector<Case> cases = {
      {"text", "", std::string(4096, 'x'), JournalFault::kNotAJournal},
      {"a damaged header", "", std::string("SQLite format 3\0", 16) + std::string(4080, '\xff'),
       JournalFault::kNotAJournal},
      {"another program's database", "CREATE TABLE notes (text TEXT)", "",
       JournalFault::kNotAJournal},
      {"a newer journal",
       "PRAGMA application_id = 1415673458; PRAGMA user_version = " +
           std::to_string(kJournalSchemaVersion + 1),
       "", JournalFault::kNewerVersion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Path());
    if (c.sql.empty()) {
      testing::WriteFileBytes(Path(), c.bytes);
    } else {
      Sql(c.sql);
    }
    const std::string before = testing::FileBytes(Path());
    for (Journal::Mode mode : {Journal::Mode::kCreate, Journal::Mode::kRead}) {
      EXPECT_EQ(OpenFails(mode).fault, c.fault);
    }
    EXPECT_EQ(testing::FileBytes(Path()), before);
  }
}

TEST_F(JournalTest, AJournalThatCannotBeMadeOrIsMissingIsAFault) {
  testing::WriteFileBytes(Path("file"), "");
  for (const std::string& path : {Path("file") + "/journal.sqlite", dir_.string()}) {
    SCOPED_TRACE(path);
    const JournalResult<std::unique_ptr<Journal>> opened =
        Journal::Open(path, Journal::Mode::kCreate, 100);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().fault, JournalFault::kCannotOpen);
    EXPECT_FALSE(opened.error().reason.empty());
  }
  EXPECT_EQ(OpenFails(Journal::Mode::kRead).fault, JournalFault::kMissing);
  EXPECT_FALSE(fs::exists(Path())) << "reading never creates the journal";
}

TEST_F(JournalTest, AWriterThatHoldsTheJournalTooLongLocksItOutUntilItIsDone) {
  std::unique_ptr<Journal> journal = Open(Journal::Mode::kCreate, 50);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(journal->Add(Coast()).error().fault, JournalFault::kLocked);
  // Readers do not wait for a writer.
  EXPECT_TRUE(journal->Newest(50));
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(*journal->Add(Coast()), 1);
}

TEST_F(JournalTest, TwoProgramsAddingAtOnceBothKeepEveryEntry) {
  constexpr int kEach = 150;
  std::vector<pid_t> writers;
  for (const char* method : {"coins", "yarrow"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Both create the journal too: neither finds it there at the start. Each waits for the
      // other as long as a loaded machine may keep it (a sync of the log can take seconds).
      JournalResult<std::unique_ptr<Journal>> opened =
          Journal::Open(Path(), Journal::Mode::kCreate, 60000);
      int failures = opened ? 0 : 1;
      if (!opened) std::fprintf(stderr, "open: %s\n", opened.error().reason.c_str());
      for (int i = 0; opened && i < kEach; ++i) {
        JournalEntry entry = Consultation({method, std::to_string(i)}, {7, 8, 7, 8, 7, 8}, 63, 63);
        entry.method = method;
        const JournalResult<JournalEntryId> added = (*opened)->Add(entry);
        if (!added) std::fprintf(stderr, "add: %s\n", added.error().reason.c_str());
        failures += added ? 0 : 1;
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
  const std::vector<JournalEntry> all = All(*Open(Journal::Mode::kRead));
  ASSERT_EQ(all.size(), 2u * kEach);
  std::map<std::string, int> next;
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].id, static_cast<JournalEntryId>(i + 1));
    ASSERT_EQ(all[i].question.size(), 2u);
    EXPECT_EQ(all[i].question[0], all[i].method);
    EXPECT_EQ(all[i].question[1], std::to_string(next[all[i].method]++)) << "in its order";
  }
}

TEST(JournalFaultOf, AFullDiskAndTheFileSizeLimitAreToldApartFromOtherIoErrors) {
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
      {SQLITE_IOERR_WRITE, EFBIG, JournalFault::kTooLarge},
      {SQLITE_IOERR_SHMSIZE, EFBIG, JournalFault::kTooLarge},
      {SQLITE_FULL, EFBIG, JournalFault::kTooLarge},
      {SQLITE_IOERR_READ, EIO, JournalFault::kReadWrite},
      {SQLITE_IOERR, 0, JournalFault::kReadWrite},
      {SQLITE_BUSY, ENOSPC, JournalFault::kLocked},
      {SQLITE_CANTOPEN, ENOENT, JournalFault::kCannotOpen},
      {SQLITE_CANTOPEN_SYMLINK, ELOOP, JournalFault::kSymbolicLink},
      {SQLITE_NOTADB, 0, JournalFault::kNotAJournal},
      {SQLITE_CORRUPT, 0, JournalFault::kDamaged},
      {SQLITE_CORRUPT_INDEX, 0, JournalFault::kDamaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " errno " + std::to_string(c.systemErrno));
    EXPECT_EQ(JournalFaultOf(c.code, c.systemErrno), c.fault);
  }
}

// A journal whose pages were overwritten: its header still bears the journal's mark, so it is
// the journal, damaged, not some other file; it is left as it is for `sqlite3 FILE .recover`.
TEST_F(JournalTest, AMalformedJournalIsDamagedAndLeftAsItIs) {
  {
    std::unique_ptr<Journal> journal = Open();
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(journal->Add(Coast()));
  }
  std::string bytes = testing::FileBytes(Path());
  ASSERT_GT(bytes.size(), 3u * 4096);
  struct Case {
    const char* what;
    std::size_t from, to;  // the bytes overwritten
  };
  const Case cases[] = {
      {"the header's page size, its mark kept", 16, 18},
      {"the schema's page", 100, 4096},
      {"every page but the first", 4096, bytes.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = bytes;
    for (std::size_t i = c.from; i < c.to; ++i) damaged[i] = static_cast<char>(0xA5 ^ (i % 7));
    testing::WriteFileBytes(Path(), damaged);
    for (Journal::Mode mode : {Journal::Mode::kRead, Journal::Mode::kCreate}) {
      JournalResult<std::unique_ptr<Journal>> opened = Journal::Open(Path(), mode, 100);
      JournalFault fault = JournalFault::kReadWrite;
      if (!opened) {
        fault = opened.error().fault;
      } else {
        const JournalResult<std::vector<JournalEntry>> read = (*opened)->Newest(-1);
        fault = read ? JournalFault::kReadWrite : read.error().fault;
      }
      EXPECT_EQ(fault, JournalFault::kDamaged);
    }
    EXPECT_EQ(testing::FileBytes(Path()), damaged);
  }
}

// A symbolic link at the journal's path is never followed: neither its target (a file of the
// user's, or a name not there yet) nor the link is changed, whether adding or reading.
TEST_F(JournalTest, ASymbolicLinkAtThePathIsRefused) {
  testing::WriteFileBytes(Path("notes.txt"), "my notes\n");
  fs::permissions(Path("notes.txt"), fs::perms::owner_read | fs::perms::owner_write |
                                         fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(Open()->Add(Coast()));  // a journal, for the link to a journal
  struct Case {
    const char* what;
    std::string target;
  };
  for (const Case& c : {Case{"a file", Path("notes.txt")}, Case{"a name not there", Path("new")},
                        Case{"a journal", Path()}}) {
    SCOPED_TRACE(c.what);
    const std::string link = Path("link.sqlite");
    fs::remove(link);
    fs::create_symlink(c.target, link);
    const std::string before = testing::FileBytes(c.target);
    for (Journal::Mode mode : {Journal::Mode::kCreate, Journal::Mode::kRead}) {
      const JournalError error = OpenFailsAt(link, mode);
      EXPECT_EQ(error.fault, JournalFault::kSymbolicLink);
      EXPECT_EQ(error.reason, "");
    }
    EXPECT_EQ(fs::read_symlink(link), c.target);
    EXPECT_EQ(testing::FileBytes(c.target), before);
    EXPECT_EQ(fs::exists(c.target), c.target != Path("new"));
  }
  EXPECT_EQ(fs::status(Path("notes.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  for (const char* tail : {"-wal", "-shm", "-journal"}) {
    EXPECT_FALSE(fs::exists(Path("link.sqlite") + tail)) << tail;
  }
}

TEST_F(JournalTest, WhatIsNotARegularFileIsRefused) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_directory(Path("folder"));
  for (const char* name : {"fifo", "folder"}) {
    for (Journal::Mode mode : {Journal::Mode::kCreate, Journal::Mode::kRead}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(OpenFailsAt(Path(name), mode).fault, JournalFault::kCannotOpen);
    }
  }
}

// Adding makes a journal of the user's private, whatever modes it had; reading leaves them.
TEST_F(JournalTest, AddingMakesTheFilePrivateReadingLeavesItsModes) {
  ASSERT_TRUE(Open()->Add(Coast()));
  const auto mode = [this] { return fs::status(Path()).permissions() & fs::perms::all; };
  const fs::perms loose = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::group_write | fs::perms::others_read;
  fs::permissions(Path(), loose);
  ASSERT_TRUE(Open(Journal::Mode::kRead)->Newest(-1));
  EXPECT_EQ(mode(), loose);
  ASSERT_TRUE(Open()->Add(Coast()));
  EXPECT_EQ(mode(), fs::perms::owner_read | fs::perms::owner_write);
}

// Permissions do not stop root: these run as a user they stop (see testing/unprivileged.h).
// A journal the user may not write (0444), and one in a folder the user may not write (no log
// or index of the log can be made beside it), are read whole; nothing is written to either.
TEST(ReadOnlyJournal, IsListedShownSearchedAndExported) {
  EXPECT_HOLDS_UNPRIVILEGED([] {
    const fs::path dir = testing_files::MakeScratchDir("changes_journal_read_only");
    JournalEntry entry = Coast();
    entry.question = {"Shall I move to the coast, or to Zürich?"};
    for (const fs::path folder : {dir / "file", dir / "folder ?#%"}) {
      SCOPED_TRACE(folder.filename().string());
      fs::create_directory(folder);
      const std::string path = (folder / "journal.sqlite").string();
      {
        std::unique_ptr<Journal> journal = OpenAt(path, Journal::Mode::kCreate);
        ASSERT_NE(journal, nullptr);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(journal->Add(entry));
      }
      ASSERT_FALSE(fs::exists(path + "-wal"));
      if (folder.filename() == "file") {
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      } else {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
      }
      const std::string before = testing::FileBytes(path);
      {
        std::unique_ptr<Journal> journal = OpenAt(path, Journal::Mode::kRead);
        ASSERT_NE(journal, nullptr);
        EXPECT_EQ(Ids(journal->Newest(2)), (std::vector<JournalEntryId>{3, 2}));
        JournalEntry second = entry;
        second.id = 2;
        EXPECT_EQ(*journal->Entry(2), second);
        EXPECT_EQ(Ids(journal->Search({"zuri"}, -1)), (std::vector<JournalEntryId>{3, 2, 1}));
        EXPECT_EQ(All(*journal).size(), 3u);
        EXPECT_EQ(journal->Add(entry).error().fault, JournalFault::kCannotOpen);
      }
      EXPECT_EQ(OpenFailsAt(path, Journal::Mode::kCreate).fault, JournalFault::kCannotOpen);
      EXPECT_EQ(testing::FileBytes(path), before);
      fs::permissions(folder, fs::perms::owner_all);
    }
    std::vector<std::string> left;
    for (const auto& file : fs::directory_iterator(dir / "folder ?#%")) {
      left.push_back(file.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"journal.sqlite"});
    fs::remove_all(dir);
  });
}

// A reader of a journal leaves its log and the log's index beside it with the journal's modes
// (SQLite makes them so). Once the user lets the journal be written again, or when it was open
// to others, adding makes them the journal's own: writable again, and private.
TEST(JournalBesideItsLog, AddingGivesTheLogTheJournalsModes) {
  EXPECT_HOLDS_UNPRIVILEGED([] {
    const auto mode = [](const std::string& file) {
      return static_cast<unsigned>(fs::status(file).permissions() & fs::perms::all);
    };
    const testing_files::ScratchDir scratch("changes_journal_beside_log");
    for (const unsigned before : {0444u, 0644u}) {
      SCOPED_TRACE("a journal of modes " + std::to_string(before / 64) +
                   std::to_string(before / 8 % 8) + std::to_string(before % 8) + " read");
      const std::string path = (scratch.path() / "journal.sqlite").string();
      ASSERT_TRUE(OpenAt(path, Journal::Mode::kCreate)->Add(Coast()));
      fs::permissions(path, static_cast<fs::perms>(before));
      {
        std::unique_ptr<Journal> reader = OpenAt(path, Journal::Mode::kRead);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(Ids(reader->Newest(-1)), (std::vector<JournalEntryId>{1}));
      }
      ASSERT_EQ(mode(path + "-shm"), before);
      fs::permissions(path, static_cast<fs::perms>(0600));
      std::unique_ptr<Journal> writer = OpenAt(path, Journal::Mode::kCreate);
      ASSERT_NE(writer, nullptr);
      const JournalResult<JournalEntryId> added = writer->Add(Coast());
      EXPECT_TRUE(added) << added.error().reason;
      for (const char* tail : {"", "-wal", "-shm"}) EXPECT_EQ(mode(path + tail), 0600u) << tail;
      writer.reset();
      EXPECT_EQ(Ids(OpenAt(path, Journal::Mode::kRead)->Newest(-1)),
                (std::vector<JournalEntryId>{2, 1}));
      for (const char* tail : {"", "-wal", "-shm"}) fs::remove(path + tail);
    }
  });
}

// Under a file size limit (ulimit -f) with SIGXFSZ ignored, as the program has it, a write
// that would pass the limit fails with EFBIG: told as such, and the journal is as it was.
TEST_F(JournalTest, TheFileSizeLimitIsToldAsSuch) {
  std::unique_ptr<Journal> journal = Open();
  ASSERT_TRUE(journal->Add(Coast()));
  journal.reset();
  const std::string before = testing::FileBytes(Path());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};  // less than the journal and its log take
    ::setrlimit(RLIMIT_FSIZE, &limit);
    JournalResult<std::unique_ptr<Journal>> opened =
        Journal::Open(Path(), Journal::Mode::kCreate, 100);
    JournalFault fault = JournalFault::kReadWrite;
    std::string reason;
    if (!opened) {
      fault = opened.error().fault;
      reason = opened.error().reason;
    } else if (JournalResult<JournalEntryId> added = (*opened)->Add(Coast()); !added) {
      fault = added.error().fault;
      reason = added.error().reason;
    }
    ::_exit(fault == JournalFault::kTooLarge && reason.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Ids(Open(Journal::Mode::kRead)->Newest(-1)), (std::vector<JournalEntryId>{1}));
  EXPECT_EQ(testing::FileBytes(Path()), before);
}

// A journal that grows up to the limit: the log takes entries until the write of one reaches
// the limit part way, which the system cuts short and then refuses with EFBIG. That entry is
// told as passing the limit, and every entry added before it is there.
TEST_F(JournalTest, AJournalThatGrowsToTheFileSizeLimitIsToldSo) {
  ASSERT_TRUE(Open()->Add(Coast()));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};  // room for the index of the log, and some entries
    ::setrlimit(RLIMIT_FSIZE, &limit);
    JournalResult<std::unique_ptr<Journal>> opened =
        Journal::Open(Path(), Journal::Mode::kCreate, 100);
    if (!opened) ::_exit(2);
    JournalEntry entry = Coast();
    entry.question = {std::string(300, 'q')};
    int added = 1;
    for (;; ++added) {
      JournalResult<JournalEntryId> id = (*opened)->Add(entry);
      if (!id) {
        ::_exit(id.error().fault == JournalFault::kTooLarge && id.error().reason.empty() ? 0 : 3);
      }
      if (*id != added + 1 || added > 1000) ::_exit(4);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::vector<JournalEntryId> ids = Ids(Open(Journal::Mode::kRead)->Newest(-1));
  ASSERT_GT(ids.size(), 2u) << "entries fitted under the limit";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(ids[i], static_cast<JournalEntryId>(ids.size() - i));
  }
}

TEST_F(JournalTest, TheFileSinkMakesItsFolderPrivateAndDatesEachEntryByItsClock) {
  testing::FixedJournalClock clock({1798266912, 3600});
  const JournalLocation location{Path("data/changes/journal.sqlite"), Path("data/changes")};
  FileJournalSink sink(location, clock);
  EXPECT_FALSE(fs::exists(Path("data"))) << "nothing is made before the first entry";
  JournalEntry entry = Coast();
  entry.at = "not this";
  entry.id = 99;
  const JournalResult<JournalEntryId> id = sink.Add(entry);
  ASSERT_TRUE(id) << id.error().reason;
  EXPECT_EQ(*id, 1);
  clock.moment = {1798266912 + 60, -5 * 3600};
  EXPECT_EQ(*sink.Add(entry), 2);
  EXPECT_TRUE(sink.Complete(2, {"Later."}, "LATER"));
  for (const char* folder : {"data", "data/changes"}) {
    EXPECT_EQ(fs::status(Path(folder)).permissions() & fs::perms::all, fs::perms::owner_all)
        << folder;
  }

  const std::vector<JournalEntry> all = *OpenAt(location.path, Journal::Mode::kRead)->Newest(-1);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].at, "2026-12-26T07:35:12+01:00");
  EXPECT_EQ(all[0].at, "2026-12-26T01:36:12-05:00");
  EXPECT_EQ(all[0].comments, (std::vector<std::string>{"Later."}));
  EXPECT_EQ(all[0].session, "LATER");

  // Its own folder, there already with looser modes, is made private at the next run's first
  // entry; the folders above it are the user's own business.
  fs::permissions(Path("data"),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  fs::permissions(Path("data/changes"), fs::perms::owner_all | fs::perms::group_all |
                                            fs::perms::others_read | fs::perms::others_exec);
  FileJournalSink later(location, clock);
  ASSERT_TRUE(later.Add(entry));
  EXPECT_EQ(fs::status(Path("data/changes")).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(Path("data")).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// A journal CHANGES_JOURNAL names comes with no folder to make: its folder's modes stay.
TEST_F(JournalTest, TheFolderOfANamedJournalKeepsItsModes) {
  fs::create_directory(Path("shared"));
  const fs::perms open =
      fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(Path("shared"), open);
  testing::FixedJournalClock clock({0, 0});
  FileJournalSink sink({Path("shared/journal.sqlite"), ""}, clock);
  ASSERT_TRUE(sink.Add(Coast()));
  EXPECT_EQ(fs::status(Path("shared")).permissions() & fs::perms::all, open);
  EXPECT_EQ(fs::status(Path("shared/journal.sqlite")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(JournalTest, TheFileSinkTriesAgainAtTheNextEntry) {
  testing::FixedJournalClock clock({0, 0});
  testing::WriteFileBytes(Path(), std::string(4096, 'x'));
  FileJournalSink sink({Path(), ""}, clock, 50);
  EXPECT_EQ(sink.Add(Coast()).error().fault, JournalFault::kNotAJournal);
  fs::remove(Path());
  EXPECT_EQ(*sink.Add(Coast()), 1);
}

}  // namespace
}  // namespace changes
