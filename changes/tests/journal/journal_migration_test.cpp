// A journal of schema version 1, made by the program before version 2 (fixtures/
// journal-version-1.sqlite: five entries added through its Journal::Add), brought up to date:
// every entry carried over, the unrecorded questions told from the empty ones, the search of
// version 2 over the old text; in one transaction, so that a migration that cannot finish
// leaves the journal as it was; and read as it is where it cannot be written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"
#include "journal/journal.h"
#include "journal/journal_schema.h"
#include "testing/test_files.h"
#include "testing/test_name.h"
#include "testing/unprivileged.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

const fs::path kVersion1 = fs::path(TEST_SOURCE_DIR) / "fixtures" / "journal-version-1.sqlite";

JournalEntry Entry(JournalEntryId id, std::string at, std::string method, bool recorded,
                   std::vector<std::string> question, std::array<int, 6> lines, int received,
                   int resulting, std::vector<std::string> comments, std::string session) {
  JournalEntry entry;
  entry.id = id;
  entry.at = std::move(at);
  entry.method = std::move(method);
  entry.recorded = recorded;
  entry.question = std::move(question);
  entry.lines = lines;
  entry.received = received;
  entry.resulting = resulting;
  entry.comments = std::move(comments);
  entry.session = std::move(session);
  return entry;
}

// The fixture's entries, oldest first, as version 2 reads them.
std::vector<JournalEntry> Version1Entries() {
  return {
      Entry(1, "2026-12-24T18:05:00+01:00", "keys", true, {"Shall I move to the coast?"},
            {6, 8, 7, 9, 9, 7}, 33, 22, {"It looks promising."}, "COAST.SES"),
      // Not recorded: no question, comments or session.
      Entry(2, "2026-12-25T09:00:30+01:00", "yarrow", false, {}, {9, 9, 9, 9, 9, 9}, 1, 2, {}, ""),
      Entry(3, "2026-12-26T07:35:12+01:00", "coins", true,
            {"São Paulo or Zürich?", "搬家到海边好吗"}, {7, 8, 7, 8, 7, 8}, 63, 63,
            {"Café by the sea, 바다가 보이는 집."}, "ZURICH.SES"),
      // A recalled session is recorded, its question empty.
      Entry(4, "2026-12-27T20:10:00-05:00", "recalled", true, {}, {6, 8, 7, 9, 9, 7}, 33, 22,
            {"Read again in spring."}, "COAST.SES"),
      Entry(5, "2026-12-28T06:00:00+00:00", "typed", false, {}, {8, 8, 8, 8, 8, 8}, 2, 2, {}, ""),
  };
}

std::vector<JournalEntry> All(Journal& journal) {
  std::vector<JournalEntry> all;
  const JournalStatus read = journal.ForEach([&all](const JournalEntry& e) { all.push_back(e); });
  EXPECT_TRUE(read) << read.error().reason;
  return all;
}

std::vector<JournalEntryId> Found(Journal& journal, const std::vector<std::string>& words) {
  std::vector<JournalEntryId> ids;
  const JournalResult<std::vector<JournalEntry>> found = journal.Search(words, -1);
  EXPECT_TRUE(found) << found.error().reason;
  if (found) {
    for (const JournalEntry& entry : *found) ids.push_back(entry.id);
  }
  return ids;
}

// PRAGMA user_version of a copy, read by a connection of its own.
int SchemaVersion(const std::string& path) {
  sqlite3* db = nullptr;
  int version = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
      version = sqlite3_column_int(query, 0);
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return version;
}

class JournalMigrationTest : public ::testing::Test {
 protected:
  JournalMigrationTest()
      : dir_(testing_files::MakeScratchDir("changes_journal_migration_" +
                                           testing::CurrentTestName())),
        path_((dir_ / "journal.sqlite").string()) {
    fs::copy_file(kVersion1, path_);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  }
  ~JournalMigrationTest() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string path_;
};

// Read from its header (user_version at offset 60, application_id at 68), so that the fixture
// is never opened: SQLite would leave its log's files beside it.
TEST_F(JournalMigrationTest, TheFixtureIsAJournalOfVersion1) {
  const std::string header = testing::FileBytes(kVersion1).substr(0, 100);
  ASSERT_EQ(header.size(), 100u);
  EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
  EXPECT_EQ(header.substr(60, 4), std::string("\0\0\0\x01", 4));
  EXPECT_EQ(header.substr(68, 4), "Tavr");
  EXPECT_EQ(SchemaVersion(path_), 1);
}

// Adding (a consultation) and reading (a journal verb) both bring it up to date.
TEST_F(JournalMigrationTest, EveryEntryIsCarriedOverAndFoundByTheNewSearch) {
  for (const Journal::Mode mode : {Journal::Mode::kRead, Journal::Mode::kCreate}) {
    SCOPED_TRACE(mode == Journal::Mode::kRead ? "reading" : "adding");
    fs::remove(path_);
    fs::copy_file(kVersion1, path_);
    JournalResult<std::unique_ptr<Journal>> opened = Journal::Open(path_, mode, 500);
    ASSERT_TRUE(opened) << opened.error().reason;
    Journal& journal = **opened;
    EXPECT_EQ(SchemaVersion(path_), kJournalSchemaVersion);
    EXPECT_EQ(All(journal), Version1Entries());
    const struct {
      std::vector<std::string> words;
      std::vector<JournalEntryId> ids;
    } cases[] = {
        {{"coa"}, {1}},  {{"zuri"}, {3}}, {{"SAO", "paulo"}, {3}}, {{"cafe"}, {3}},
        {{"海边"}, {3}}, {{"바다"}, {3}}, {{"spring"}, {4}},       {{"promising"}, {1}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.words[0]);
      EXPECT_EQ(Found(journal, c.words), c.ids);
    }
  }
  // The journal goes on as one of version 2.
  JournalResult<std::unique_ptr<Journal>> opened =
      Journal::Open(path_, Journal::Mode::kCreate, 500);
  ASSERT_TRUE(opened);
  EXPECT_EQ(*(*opened)->Add(Version1Entries()[0]), 6);
  EXPECT_TRUE((*opened)->Complete(2, {"Harbour lights."}, ""));
  EXPECT_EQ(Found(**opened, {"harb"}), (std::vector<JournalEntryId>{2}));
}

// Another program holds the write lock, or the file size limit stops the copy half-way: the
// journal stays one of version 1, byte for byte, and is carried over at the next opening.
TEST_F(JournalMigrationTest, AMigrationThatCannotFinishLeavesTheJournalAsItWas) {
  const std::string before = testing::FileBytes(path_);
  {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    JournalResult<std::unique_ptr<Journal>> opened =
        Journal::Open(path_, Journal::Mode::kCreate, 50);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().fault, JournalFault::kLocked);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  EXPECT_EQ(testing::FileBytes(path_), before);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(before.size()), static_cast<rlim_t>(before.size())};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    JournalResult<std::unique_ptr<Journal>> opened =
        Journal::Open(path_, Journal::Mode::kCreate, 500);
    ::_exit(!opened && opened.error().fault == JournalFault::kTooLarge ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(SchemaVersion(path_), 1);
  EXPECT_EQ(testing::FileBytes(path_), before);

  JournalResult<std::unique_ptr<Journal>> opened =
      Journal::Open(path_, Journal::Mode::kCreate, 500);
  ASSERT_TRUE(opened) << opened.error().reason;
  EXPECT_EQ(All(**opened), Version1Entries());
}

// Where the journal cannot be written, the verbs read it as version 1; only its search needs
// the new schema, and says so.
TEST_F(JournalMigrationTest, AJournalThatCannotBeWrittenIsReadAsItIs) {
  const std::string journal = testing::FileBytes(path_);
  EXPECT_HOLDS_UNPRIVILEGED([&] {
    const fs::path dir = testing_files::MakeScratchDir("changes_journal_version1_read_only");
    const std::string path = (dir / "journal.sqlite").string();
    testing::WriteFileBytes(path, journal);
    fs::permissions(path, fs::perms::owner_read);
    JournalResult<std::unique_ptr<Journal>> opened = Journal::Open(path, Journal::Mode::kRead, 500);
    ASSERT_TRUE(opened) << opened.error().reason;
    EXPECT_EQ(All(**opened), Version1Entries());
    std::vector<JournalEntry> newest = Version1Entries();
    std::reverse(newest.begin(), newest.end());
    newest.resize(2);
    EXPECT_EQ(*(*opened)->Newest(2), newest);
    EXPECT_EQ(*(*opened)->Entry(4), Version1Entries()[3]);
    const JournalResult<std::vector<JournalEntry>> found = (*opened)->Search({"coast"}, -1);
    ASSERT_FALSE(found);
    EXPECT_EQ(found.error().fault, JournalFault::kCannotOpen);
    EXPECT_EQ(found.error().reason, "read-only, and searching needs an update of its schema");
    opened = Journal::Open(path, Journal::Mode::kCreate, 500);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().fault, JournalFault::kCannotOpen);
    EXPECT_EQ(testing::FileBytes(path), journal);
    fs::permissions(path, fs::perms::owner_all);
    fs::remove_all(dir);
  });
}

}  // namespace
}  // namespace changes
