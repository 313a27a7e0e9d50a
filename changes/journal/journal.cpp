#include "journal/journal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "journal/journal_schema.h"
#include "journal/journal_search.h"
#include "journal/journal_statement.h"

namespace changes {
namespace {

// No lines and one empty line both give an empty text, which Split reads back as no lines.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    // On the last line end is npos, and substr cuts the oversized count to the rest of the text. A
    // text ending in a newline yields a final empty line.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

bool InRange(int number) { return number >= 1 && number <= 64; }

// What the program's own look at the file found: whether its header bears the journal's mark,
// so that a malformed file of ours is told as a damaged journal rather than as another file.
struct FileFacts {
  bool marked = false;
};

// The log and its index beside the journal (`path`-wal, -shm), those of the user that are
// there, given the journal's modes `mode`. SQLite gives them the journal's modes when it makes
// them, and a reader leaves them behind: those of a journal that was read-only (0444) would
// keep it from being written again, and those of one open to others would show them the
// newest questions.
void GiveTheLogTheModes(const std::string& path, mode_t mode) {
  for (const char* tail : {"-wal", "-shm"}) {
    const int fd = ::open((path + tail).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & 07777) != mode) {
      (void)::fchmod(fd, mode);  // one that stays as it was makes SQLite's own fault
    }
    ::close(fd);
  }
}

// The file at `path` opened by the program itself before SQLite opens it: never through a
// symbolic link, only a regular file, created (0600) when adding and missing, and when adding
// made private to its user if it is theirs, its log and the log's index with it. Never
// truncated.
JournalResult<FileFacts> LookAtFile(const std::string& path, Journal::Mode mode) {
  const bool create = mode == Journal::Mode::kCreate;
  const int fd =
      ::open(path.c_str(),
             (create ? O_RDWR | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    struct stat link {};
    if (error == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      return JournalError{JournalFault::kSymbolicLink, ""};
    }
    if (error == ENOENT && !create) {
      return JournalError{JournalFault::kMissing, std::strerror(error)};
    }
    return JournalError{JournalFault::kCannotOpen, std::strerror(error)};
  }
  JournalResult<FileFacts> facts = [&]() -> JournalResult<FileFacts> {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
      return JournalError{JournalFault::kCannotOpen, std::strerror(errno)};
    }
    if (!S_ISREG(status.st_mode)) {
      return JournalError{JournalFault::kCannotOpen, "not a regular file"};
    }
    if (create && status.st_uid == ::geteuid()) {
      const mode_t mode = status.st_mode & 0600;
      if ((status.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) {
        return JournalError{JournalFault::kCannotOpen,
                            std::string("cannot be made private: ") + std::strerror(errno)};
      }
      GiveTheLogTheModes(path, mode);
    }
    std::array<unsigned char, 72> header{};
    const ssize_t got = ::pread(fd, header.data(), header.size(), 0);
    FileFacts found;
    found.marked = got == static_cast<ssize_t>(header.size()) &&
                   std::memcmp(header.data(), "SQLite format 3", 16) == 0 &&
                   ((std::int64_t{header[68]} << 24) | (header[69] << 16) | (header[70] << 8) |
                    header[71]) == kJournalApplicationId;
    return found;
  }();
  ::close(fd);
  return facts;
}

JournalResult<sqlite3*> Connect(const std::string& name, int flags) {
  sqlite3* db = nullptr;
  const int code = sqlite3_open_v2(name.c_str(), &db,
                                   flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (code != SQLITE_OK) {
    JournalError error = SqliteError(db, code);
    sqlite3_close(db);
    return error;
  }
  return db;
}

// The file as an SQLite URI that opens it immutable: read without locks and without the
// write-ahead log's index, which a reader in a read-only folder cannot make.
std::string ImmutableUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?mode=ro&immutable=1";
}

// A journal opened read-only whose schema is older, brought up to date through a connection
// that may write; kCannotOpen when the file or its folder cannot be written.
JournalStatus UpgradeInPlace(const std::string& path, int busyMilliseconds) {
  JournalResult<sqlite3*> connected = Connect(path, SQLITE_OPEN_READWRITE);
  if (!connected) return connected.error();
  sqlite3* db = *connected;
  sqlite3_busy_timeout(db, busyMilliseconds);
  JournalStatus status = MigrateSchema(db);
  if (status) status = ExecuteWhileBusy(db, "PRAGMA journal_mode = WAL", busyMilliseconds);
  sqlite3_close(db);
  return status;
}

// The entry of the current row of a statement that selects EntryColumns; a row whose values a
// consultation could not have given is a damaged journal.
JournalResult<JournalEntry> ReadRow(const Statement& row) {
  JournalEntry entry;
  entry.id = row.Int(0);
  entry.at = row.Text(1);
  entry.method = row.Text(2);
  entry.recorded = !row.Null(3);
  entry.question = Split(row.Text(3));
  const std::string lines = row.Text(4);
  entry.received = static_cast<int>(row.Int(5));
  entry.resulting = static_cast<int>(row.Int(6));
  entry.comments = Split(row.Text(7));
  entry.session = row.Text(8);
  bool valid = lines.size() == 6 && InRange(entry.received) && InRange(entry.resulting);
  for (std::size_t i = 0; valid && i < 6; ++i) {
    valid = lines[i] >= '6' && lines[i] <= '9';
    entry.lines[i] = lines[i] - '0';
  }
  if (!valid) {
    return JournalError{JournalFault::kDamaged, "entry " + std::to_string(entry.id) +
                                                    " holds values no consultation gives"};
  }
  return entry;
}

// Hands each entry of the rows of `query` to `each`, up to the first fault: a step that
// fails or a damaged row.
JournalStatus ForEachRow(JournalResult<Statement>& query,
                         const std::function<void(JournalEntry&&)>& each) {
  if (!query) return query.error();
  for (;;) {
    const JournalResult<Stepped> stepped = query->Step();
    if (!stepped) return stepped.error();
    if (*stepped == Stepped::kDone) return common::Ok();
    JournalResult<JournalEntry> entry = ReadRow(*query);
    if (!entry) return entry.error();
    each(std::move(entry).value());
  }
}

JournalResult<std::vector<JournalEntry>> ReadRows(JournalResult<Statement> query) {
  std::vector<JournalEntry> entries;
  const JournalStatus read =
      ForEachRow(query, [&entries](JournalEntry&& entry) { entries.push_back(std::move(entry)); });
  if (!read) return read.error();
  return entries;
}

}  // namespace

JournalResult<std::unique_ptr<Journal>> Journal::Open(const std::string& path, Mode mode,
                                                      int busyMilliseconds) {
  const JournalResult<FileFacts> facts = LookAtFile(path, mode);
  if (!facts) return facts.error();
  JournalResult<sqlite3*> connected =
      Connect(path, mode == Mode::kCreate ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
  if (!connected) return connected.error();
  std::unique_ptr<Journal> journal(new Journal(*connected, busyMilliseconds));
  sqlite3_busy_timeout(journal->db_, busyMilliseconds);
  JournalStatus prepared =
      mode == Mode::kCreate ? journal->PrepareToWrite() : journal->PrepareToRead(path);
  if (!prepared) {
    JournalError error = prepared.error();
    if (error.fault == JournalFault::kNotAJournal && facts->marked) {
      error.fault = JournalFault::kDamaged;
    }
    return error;
  }
  return journal;
}

// sqlite3_close refuses while statements are open; each Statement is local to a function, so none
// outlives its call.
Journal::~Journal() { sqlite3_close(db_); }

JournalStatus Journal::PrepareToWrite() {
  const JournalResult<SchemaState> state = ReadSchemaState(db_);
  if (!state) return state.error();
  const SchemaVerdict verdict = Judge(*state);
  if (verdict == SchemaVerdict::kNewer || verdict == SchemaVerdict::kForeign) {
    return VerdictError(verdict, *state);
  }
  if (verdict == SchemaVerdict::kToMigrate) {
    if (sqlite3_db_readonly(db_, "main") == 1) {
      return JournalError{JournalFault::kCannotOpen, "read-only"};
    }
    if (JournalStatus migrated = MigrateSchema(db_); !migrated) return migrated;
  }
  version_ = kJournalSchemaVersion;
  // Several programs may write at once, readers never wait for a writer. A commit is made
  // durable at the next checkpoint rather than synced at once: a crash may lose the newest
  // entry, never the journal, and adding costs no sync while the screen waits.
  if (JournalStatus wal = ExecuteWhileBusy(db_, "PRAGMA journal_mode = WAL", busy_); !wal) {
    return wal;
  }
  return Execute(db_, "PRAGMA synchronous = NORMAL");
}

JournalStatus Journal::PrepareToRead(const std::string& path) {
  JournalResult<SchemaState> state = ReadSchemaState(db_);
  if (!state && state.error().fault == JournalFault::kCannotOpen) {
    // A journal in WAL mode whose folder cannot be written: the index of its log cannot be
    // made, and no other program can be writing it either, so it is read as it stands.
    JournalResult<sqlite3*> immutable =
        Connect(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!immutable) return immutable.error();
    sqlite3_close(db_);
    db_ = *immutable;
    state = ReadSchemaState(db_);
  }
  if (!state) return state.error();
  const SchemaVerdict verdict = Judge(*state);
  if (verdict == SchemaVerdict::kNewer || verdict == SchemaVerdict::kForeign) {
    return VerdictError(verdict, *state);
  }
  if (verdict == SchemaVerdict::kToMigrate) {
    if (JournalStatus upgraded = UpgradeInPlace(path, busy_); !upgraded) {
      if (upgraded.error().fault != JournalFault::kCannotOpen) return upgraded;
      if (state->version == 1 && state->objects > 0) {
        version_ = 1;
        return common::Ok();
      }
      return JournalError{JournalFault::kCannotOpen, "read-only, and its schema needs an update"};
    }
    state = ReadSchemaState(db_);
    if (!state) return state.error();
  }
  version_ = state->version;
  return common::Ok();
}

JournalResult<JournalEntryId> Journal::Add(const JournalEntry& entry) {
  std::string lines;
  for (int value : entry.lines) {
    if (value < 6 || value > 9) {
      return JournalError{JournalFault::kReadWrite, "a line value outside 6 to 9"};
    }
    lines += static_cast<char>('0' + value);
  }
  // Text given is kept even when the entry does not say it was recorded.
  const bool recorded = entry.recorded || !entry.question.empty() || !entry.comments.empty();
  const std::string question = Joined(entry.question);
  const std::string comments = Joined(entry.comments);
  JournalResult<Statement> insert = Statement::Prepare(
      db_,
      "INSERT INTO entries (at, method, question, lines, received, resulting,"
      " comments, session, question_folded, comments_folded)"
      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
      {entry.at, entry.method, recorded ? std::optional<std::string>(question) : std::nullopt,
       lines, entry.received, entry.resulting, comments,
       entry.session.empty() ? std::nullopt : std::optional<std::string>(entry.session),
       JournalIndexText(question), JournalIndexText(comments)});
  if (!insert) return insert.error();
  if (JournalStatus status = insert->Run(); !status) return status.error();
  return JournalEntryId{sqlite3_last_insert_rowid(db_)};
}

JournalStatus Journal::Complete(JournalEntryId id, const std::vector<std::string>& comments,
                                const std::string& session) {
  const std::string text = Joined(comments);
  JournalResult<Statement> update = Statement::Prepare(
      db_, "UPDATE entries SET comments = ?2, session = ?3, comments_folded = ?4 WHERE id = ?1",
      {id, text, session.empty() ? std::nullopt : std::optional<std::string>(session),
       JournalIndexText(text)});
  if (!update) return update.error();
  if (JournalStatus status = update->Run(); !status) return status;
  if (sqlite3_changes(db_) == 0) {
    return JournalError{JournalFault::kNoSuchEntry, "entry " + std::to_string(id)};
  }
  return common::Ok();
}

JournalResult<std::vector<JournalEntry>> Journal::Newest(int limit) {
  return ReadRows(Statement::Prepare(db_, EntryColumns(version_) + "ORDER BY id DESC LIMIT ?1",
                                     {std::int64_t{limit}}));
}

JournalResult<JournalEntry> Journal::Entry(JournalEntryId id) {
  JournalResult<std::vector<JournalEntry>> rows =
      ReadRows(Statement::Prepare(db_, EntryColumns(version_) + "WHERE id = ?1", {id}));
  if (!rows) return rows.error();
  if (rows->empty()) return JournalError{JournalFault::kNoSuchEntry, "entry " + std::to_string(id)};
  return std::move(rows->front());
}

JournalResult<JournalSpan> Journal::Span() {
  const JournalResult<Statement> row =
      FirstRow(Statement::Prepare(
                   db_, "SELECT coalesce(min(id), 0), coalesce(max(id), 0), count(*) FROM entries"),
               "no count");
  if (!row) return row.error();
  return JournalSpan{row->Int(0), row->Int(1), row->Int(2)};
}

JournalResult<std::vector<JournalEntry>> Journal::Search(const std::vector<std::string>& words,
                                                         int limit) {
  if (version_ < kJournalSchemaVersion) {
    return JournalError{JournalFault::kCannotOpen,
                        "read-only, and searching needs an update of its schema"};
  }
  const std::optional<std::string> match = JournalMatchQuery(words);
  if (!match) return std::vector<JournalEntry>{};
  // The index yields its matches newest first and stops at the limit; only those rows are
  // then looked up.
  return ReadRows(Statement::Prepare(
      db_,
      EntryColumns(version_) +
          "WHERE id IN (SELECT rowid FROM entries_text WHERE entries_text MATCH ?1"
          " ORDER BY rowid DESC LIMIT ?2) ORDER BY id DESC",
      {*match, std::int64_t{limit}}));
}

JournalStatus Journal::ForEach(const std::function<void(const JournalEntry&)>& each) {
  JournalResult<Statement> query = Statement::Prepare(db_, EntryColumns(version_) + "ORDER BY id");
  return ForEachRow(query, [&each](JournalEntry&& entry) { each(entry); });
}

}  // namespace changes
