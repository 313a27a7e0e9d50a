/*
 * Stores consultations in an SQLite file and reads them back, turning SQLite's result codes into
 * JournalFault values. Open makes or finds the file, connects, and has Prepare judge the schema,
 * migrate it if needed and set the journal mode; a Journal is handed out only when all that
 * succeeded. The methods then build a local Statement on the one connection, bind, step and check
 * Ok. Rows come back through ReadRow, which refuses values out of range. Triggers in the schema
 * keep the search index in step, so no method writes to it.
 */
#include "journal/journal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace changes {
namespace {

// "Tavr" in the database header, so that a journal is told from any other SQLite file.
constexpr int kApplicationId = 0x54617672;

// The steps from each version to the next: kMigrations[v] takes a journal of version v to v + 1.
// Version 0 is an empty database.
constexpr std::array<const char*, kJournalSchemaVersion> kMigrations = {
    // 0 -> 1: the entries and their full-text index, kept in step by triggers.
    "CREATE TABLE entries ("
    "  id INTEGER PRIMARY KEY,"
    "  at TEXT NOT NULL,"
    "  method TEXT NOT NULL,"
    "  question TEXT NOT NULL DEFAULT '',"
    "  lines TEXT NOT NULL CHECK (length(lines) = 6 AND lines NOT GLOB '*[^6-9]*'),"
    "  received INTEGER NOT NULL CHECK (received BETWEEN 1 AND 64),"
    "  resulting INTEGER NOT NULL CHECK (resulting BETWEEN 1 AND 64),"
    "  comments TEXT NOT NULL DEFAULT '',"
    "  session TEXT);"
    "CREATE VIRTUAL TABLE entries_text USING fts5("
    "  question, comments, content='entries', content_rowid='id');"
    "CREATE TRIGGER entries_added AFTER INSERT ON entries BEGIN"
    "  INSERT INTO entries_text (rowid, question, comments)"
    "    VALUES (new.id, new.question, new.comments);"
    "END;"
    "CREATE TRIGGER entries_removed AFTER DELETE ON entries BEGIN"
    "  INSERT INTO entries_text (entries_text, rowid, question, comments)"
    "    VALUES ('delete', old.id, old.question, old.comments);"
    "END;"
    "CREATE TRIGGER entries_changed AFTER UPDATE ON entries BEGIN"
    "  INSERT INTO entries_text (entries_text, rowid, question, comments)"
    "    VALUES ('delete', old.id, old.question, old.comments);"
    "  INSERT INTO entries_text (rowid, question, comments)"
    "    VALUES (new.id, new.question, new.comments);"
    "END;",
};

// ReadRow takes these columns by position, 0 for id to 8 for session, so a new order here needs
// the same change there.
constexpr const char* kColumns =
    "SELECT id, at, method, question, lines, received, resulting, comments, session "
    "FROM entries ";

// Must run right after the failing call, since the connection keeps only the message and system
// error of its latest one.
JournalError ErrorOf(sqlite3* db, int code) {
  const int systemErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
  JournalError error{JournalFaultOf(code, systemErrno),
                     db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
  // SQLite says only "disk I/O error"; the system says which.
  if ((code & 0xFF) == SQLITE_IOERR && systemErrno != 0) error.reason = std::strerror(systemErrno);
  return error;
}

// One prepared statement, finalised at the end of its scope.
class Statement {
 public:
  // A failed prepare is kept in code_: the binds and Step then do nothing, and the caller meets
  // the fault in its one check of Ok after stepping.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return code_ == SQLITE_OK || code_ == SQLITE_ROW || code_ == SQLITE_DONE; }
  JournalError Error() const { return ErrorOf(db_, code_); }

  // The first failure sticks, as later binds leave code_ alone. Parameter indexes start at 1, the
  // columns of Int and Text at 0.
  void Bind(int index, std::int64_t value) {
    if (Ok()) code_ = sqlite3_bind_int64(stmt_, index, value);
  }
  void Bind(int index, const std::string& text) {
    if (Ok()) {
      // SQLITE_TRANSIENT makes SQLite copy the text at once, which callers need when they bind a
      // temporary such as the result of Joined.
      code_ = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT);
    }
  }
  void BindNull(int index) {
    if (Ok()) code_ = sqlite3_bind_null(stmt_, index);
  }
  // True while there is a row; Ok() tells an end from a fault afterwards.
  bool Step() {
    if (!Ok()) return false;
    code_ = sqlite3_step(stmt_);
    return code_ == SQLITE_ROW;
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const {
    // The text is fetched before its length, because fetching may convert the value and change the
    // byte count. NULL becomes an empty string, so an entry without a session file reads back with
    // an empty name.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text != nullptr
               ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
               : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

JournalError Execute(sqlite3* db, const char* sql) {
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return ErrorOf(db, code);
  return {};
}

// For a statement that takes a read lock and then the write lock (the change to WAL mode):
// when two programs do that at once, SQLite answers one of them "busy" at once rather than let
// both wait for each other, so that one tries again until the busy timeout has passed.
JournalError ExecuteWhileBusy(sqlite3* db, const char* sql, int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return {};
    // The low byte is the primary code, so extended forms of busy are retried too. The deadline is
    // tested after an attempt, so even a timeout of 0 gives one try.
    if ((code & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= until) {
      return ErrorOf(db, code);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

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

// The entry of the current row of a statement that selects kColumns; a row whose values a
// consultation could not have given is a damaged journal.
JournalError ReadRow(const Statement& row, JournalEntry& entry) {
  entry.id = row.Int(0);
  entry.at = row.Text(1);
  entry.method = row.Text(2);
  entry.question = Split(row.Text(3));
  const std::string lines = row.Text(4);
  entry.received = static_cast<int>(row.Int(5));
  entry.resulting = static_cast<int>(row.Int(6));
  entry.comments = Split(row.Text(7));
  entry.session = row.Text(8);
  // The length is tested first because the loop indexes six characters; it stops at the first bad
  // one.
  bool valid = lines.size() == 6 && InRange(entry.received) && InRange(entry.resulting);
  for (std::size_t i = 0; valid && i < 6; ++i) {
    valid = lines[i] >= '6' && lines[i] <= '9';
    entry.lines[i] = lines[i] - '0';
  }
  if (!valid) {
    return {JournalFault::kNotAJournal,
            "entry " + std::to_string(entry.id) + " holds values no consultation gives"};
  }
  return {};
}

// A damaged row ends the reading, and the rows before it stay in value, so callers must look at
// the error first.
JournalResult<std::vector<JournalEntry>> ReadRows(Statement& query) {
  JournalResult<std::vector<JournalEntry>> result;
  while (query.Step()) {
    JournalEntry entry;
    if ((result.error = ReadRow(query, entry))) return result;
    result.value.push_back(std::move(entry));
  }
  if (!query.Ok()) result.error = query.Error();
  return result;
}

struct SchemaState {
  std::int64_t objects = 0;
  std::int64_t applicationId = 0;
  std::int64_t version = 0;
};

// This is the first real read of the file, as SQLite opens lazily: a file that is no database
// fails here and not in sqlite3_open_v2.
JournalResult<SchemaState> ReadSchemaState(sqlite3* db) {
  Statement query(db,
                  "SELECT (SELECT count(*) FROM sqlite_schema),"
                  " (SELECT application_id FROM pragma_application_id),"
                  " (SELECT user_version FROM pragma_user_version)");
  JournalResult<SchemaState> result;
  if (query.Step()) {
    result.value = {query.Int(0), query.Int(1), query.Int(2)};
  } else {
    result.error = query.Ok() ? JournalError{JournalFault::kReadWrite, "no schema"} : query.Error();
  }
  return result;
}

enum class SchemaVerdict { kCurrent, kToMigrate, kNewer, kForeign };

// With the application id set, version 1 is current, 2 is newer and 0 is migrated. Without it,
// only a database with id 0 and no objects is taken, which is how the empty file made by Open
// looks; anything else counts as foreign.
SchemaVerdict Judge(const SchemaState& state) {
  if (state.applicationId == kApplicationId) {
    if (state.version == kJournalSchemaVersion) return SchemaVerdict::kCurrent;
    if (state.version > kJournalSchemaVersion) return SchemaVerdict::kNewer;
    if (state.version >= 0) return SchemaVerdict::kToMigrate;
    return SchemaVerdict::kForeign;
  }
  if (state.applicationId == 0 && state.objects == 0) return SchemaVerdict::kToMigrate;
  return SchemaVerdict::kForeign;
}

JournalError VerdictError(SchemaVerdict verdict, const SchemaState& state) {
  if (verdict == SchemaVerdict::kNewer) {
    return {JournalFault::kNewerVersion, "schema version " + std::to_string(state.version) +
                                             ", this program knows " +
                                             std::to_string(kJournalSchemaVersion)};
  }
  return {JournalFault::kNotAJournal, "an SQLite database of something else"};
}

}  // namespace

// Extended codes fall in with their family: SQLITE_IOERR_WRITE is 778, and 778 & 0xFF is 10,
// SQLITE_IOERR. Codes not named here, such as that of a failed CHECK, become kReadWrite.
JournalFault JournalFaultOf(int code, int systemErrno) {
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return JournalFault::kLocked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return JournalFault::kNotAJournal;
    case SQLITE_FULL:
      return JournalFault::kDiskFull;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      return JournalFault::kCannotOpen;
    case SQLITE_IOERR:
      // A full disk comes back as an I/O error when the write-ahead log or its index cannot
      // grow; only the system's error number tells it apart.
      if (systemErrno == ENOSPC || systemErrno == EDQUOT) return JournalFault::kDiskFull;
      return JournalFault::kReadWrite;
    default:
      return JournalFault::kReadWrite;
  }
}

std::string_view JournalFaultText(JournalFault fault) {
  switch (fault) {
    case JournalFault::kNone:
      return "no fault";
    case JournalFault::kMissing:
      return "there is no journal yet";
    case JournalFault::kCannotOpen:
      return "it cannot be created or opened";
    case JournalFault::kLocked:
      return "another program holds it locked";
    case JournalFault::kNotAJournal:
      return "the file is not a journal of changes";
    case JournalFault::kNewerVersion:
      return "it was made by a newer version of changes";
    case JournalFault::kDiskFull:
      return "the disk is full";
    case JournalFault::kReadWrite:
      return "it cannot be read or written";
    case JournalFault::kNoSuchEntry:
      return "there is no such entry";
  }
  return "unknown fault";
}

// A word holding old well becomes "old" "well", and a"b becomes "a""b". FTS5 joins strings side by
// side with AND, and inside the quotes its operators are plain text.
std::string JournalMatchQuery(const std::vector<std::string>& words) {
  std::string query;
  for (const std::string& word : words) {
    std::size_t i = 0;
    while (i < word.size()) {
      while (i < word.size() && (word[i] == ' ' || word[i] == '\t' || word[i] == '\n')) ++i;
      // Without this stop, trailing blanks would add an empty quoted string.
      if (i == word.size()) break;
      if (!query.empty()) query += ' ';
      query += '"';
      for (; i < word.size() && word[i] != ' ' && word[i] != '\t' && word[i] != '\n'; ++i) {
        if (word[i] == '"') query += '"';
        query += word[i];
      }
      query += '"';
    }
  }
  return query;
}

JournalResult<std::unique_ptr<Journal>> Journal::Open(const std::string& path, Mode mode,
                                                      int busyMilliseconds) {
  JournalResult<std::unique_ptr<Journal>> result;
  // The file is made here, private to its user, and never opened with truncation; SQLite
  // then finds it and never has to create it.
  if (mode == Mode::kCreate) {
    // O_CREAT without O_EXCL accepts an existing journal, and 0600 applies only to a new file. The
    // descriptor is closed before SQLite opens the file, since closing one drops the process's
    // POSIX locks on that file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      result.error = {JournalFault::kCannotOpen, std::strerror(errno)};
      return result;
    }
    ::close(fd);
  } else {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
      result.error = {errno == ENOENT ? JournalFault::kMissing : JournalFault::kCannotOpen,
                      std::strerror(errno)};
      return result;
    }
  }
  sqlite3* db = nullptr;
  // SQLite falls back to reading only when the file is write-protected, which Prepare checks for.
  // SQLITE_OPEN_NOMUTEX leaves out its locking between threads, so two threads must not use one
  // Journal at once.
  const int code =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    // A failed open can still leave a handle, which must be closed, but only after its message has
    // been read.
    result.error = ErrorOf(db, code);
    sqlite3_close(db);
    return result;
  }
  // From here the Journal owns the connection, so a failure in Prepare closes it through the
  // destructor. The timeout is set before Prepare, which already needs locks.
  std::unique_ptr<Journal> journal(new Journal(db, busyMilliseconds));
  sqlite3_busy_timeout(db, busyMilliseconds);
  if ((result.error = journal->Prepare(mode))) return result;
  result.value = std::move(journal);
  return result;
}

// sqlite3_close refuses while statements are open; each Statement is local to a function, so none
// outlives its call.
Journal::~Journal() { sqlite3_close(db_); }

JournalError Journal::Prepare(Mode mode) {
  JournalResult<SchemaState> state = ReadSchemaState(db_);
  if (!state) return state.error;
  SchemaVerdict verdict = Judge(state.value);
  if (verdict == SchemaVerdict::kNewer || verdict == SchemaVerdict::kForeign) {
    return VerdictError(verdict, state.value);
  }
  const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
  // Being read-only is a fault only when a migration is due; a current journal is accepted without
  // write access.
  if (verdict == SchemaVerdict::kToMigrate) {
    if (readOnly) {
      return {JournalFault::kCannotOpen,
              mode == Mode::kExisting ? "read-only, and its schema needs an update" : "read-only"};
    }
    if (JournalError error = Migrate()) return error;
  }
  // Several programs may write at once, readers never wait for a writer. A commit is made
  // durable at the next checkpoint rather than synced at once: a crash may lose the newest
  // entry, never the journal, and adding costs no sync while the screen waits.
  if (!readOnly) {
    if (JournalError error = ExecuteWhileBusy(db_, "PRAGMA journal_mode = WAL", busy_)) {
      return error;
    }
  }
  // The file remembers WAL mode but not this setting, which belongs to the connection, so each
  // opening sets it.
  return Execute(db_, "PRAGMA synchronous = NORMAL");
}

// The steps, the version stamp and the commit form one transaction, so a failure midway leaves the
// file as it was.
JournalError Journal::Migrate() {
  // Another program may be migrating too: the state is read again under the write lock.
  if (JournalError error = Execute(db_, "BEGIN IMMEDIATE")) return error;
  JournalResult<SchemaState> state = ReadSchemaState(db_);
  JournalError error = state.error;
  SchemaVerdict verdict = SchemaVerdict::kCurrent;
  if (!error) {
    // If another program finished first, the verdict is now kCurrent: no step runs and COMMIT ends
    // an empty transaction.
    verdict = Judge(state.value);
    if (verdict == SchemaVerdict::kNewer || verdict == SchemaVerdict::kForeign) {
      error = VerdictError(verdict, state.value);
    }
  }
  for (std::int64_t v = state.value.version;
       !error && verdict == SchemaVerdict::kToMigrate && v < kJournalSchemaVersion; ++v) {
    error = Execute(db_, kMigrations[static_cast<std::size_t>(v)]);
  }
  if (!error && verdict == SchemaVerdict::kToMigrate) {
    const std::string stamp = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(kJournalSchemaVersion);
    error = Execute(db_, stamp.c_str());
  }
  if (!error) error = Execute(db_, "COMMIT");
  // A failed COMMIT can leave the transaction open, so it is rolled back too. The result of
  // ROLLBACK is dropped to keep the first error.
  if (error) Execute(db_, "ROLLBACK");
  return error;
}

// The values 7, 8, 8, 9, 6, 7 are stored as the text 788967. The hexagram numbers are not tested
// here: the table's CHECK refuses those outside 1 to 64, which comes back as kReadWrite.
JournalResult<JournalEntryId> Journal::Add(const JournalEntry& entry) {
  JournalResult<JournalEntryId> result;
  std::string lines;
  for (int value : entry.lines) {
    if (value < 6 || value > 9) {
      result.error = {JournalFault::kReadWrite, "a line value outside 6 to 9"};
      return result;
    }
    lines += static_cast<char>('0' + value);
  }
  Statement insert(db_,
                   "INSERT INTO entries (at, method, question, lines, received, resulting,"
                   " comments, session) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  insert.Bind(1, entry.at);
  insert.Bind(2, entry.method);
  insert.Bind(3, Joined(entry.question));
  insert.Bind(4, lines);
  insert.Bind(5, entry.received);
  insert.Bind(6, entry.resulting);
  insert.Bind(7, Joined(entry.comments));
  if (entry.session.empty()) {
    insert.BindNull(8);
  } else {
    insert.Bind(8, entry.session);
  }
  insert.Step();
  if (!insert.Ok()) {
    result.error = insert.Error();
    return result;
  }
  // id is the INTEGER PRIMARY KEY and thus the rowid, so this is the new entry's number.
  result.value = sqlite3_last_insert_rowid(db_);
  return result;
}

// Both fields are replaced, not added to: empty comments erase the stored ones, and an empty
// session sets NULL.
JournalError Journal::Complete(JournalEntryId id, const std::vector<std::string>& comments,
                               const std::string& session) {
  Statement update(db_, "UPDATE entries SET comments = ?2, session = ?3 WHERE id = ?1");
  update.Bind(1, id);
  update.Bind(2, Joined(comments));
  if (session.empty()) {
    update.BindNull(3);
  } else {
    update.Bind(3, session);
  }
  update.Step();
  if (!update.Ok()) return update.Error();
  // An UPDATE that matches no row succeeds, so only the count shows a missing id. A row set to the
  // values it already had still counts as 1.
  if (sqlite3_changes(db_) == 0) {
    return {JournalFault::kNoSuchEntry, "entry " + std::to_string(id)};
  }
  return {};
}

// A negative limit is passed on as it is, since SQLite takes it to mean no limit.
JournalResult<std::vector<JournalEntry>> Journal::Newest(int limit) {
  Statement query(db_, (std::string(kColumns) + "ORDER BY id DESC LIMIT ?1").c_str());
  query.Bind(1, limit);
  return ReadRows(query);
}

JournalResult<JournalEntry> Journal::Entry(JournalEntryId id) {
  Statement query(db_, (std::string(kColumns) + "WHERE id = ?1").c_str());
  query.Bind(1, id);
  JournalResult<std::vector<JournalEntry>> rows = ReadRows(query);
  JournalResult<JournalEntry> result;
  result.error = std::move(rows.error);
  // No row is a fault only when the reading itself succeeded; a damaged entry keeps its own error.
  if (!result.error && rows.value.empty()) {
    result.error = {JournalFault::kNoSuchEntry, "entry " + std::to_string(id)};
  }
  if (!result.error) result.value = std::move(rows.value.front());
  return result;
}

JournalResult<std::vector<JournalEntry>> Journal::Search(const std::vector<std::string>& words,
                                                         int limit) {
  const std::string match = JournalMatchQuery(words);
  // Blank words leave nothing to match: the result is empty, without a fault, and no query is run.
  if (match.empty()) return {};
  // The index yields its matches newest first and stops at the limit; only those rows are
  // then looked up.
  Statement query(db_, (std::string(kColumns) +
                        "WHERE id IN (SELECT rowid FROM entries_text WHERE entries_text MATCH ?1"
                        " ORDER BY rowid DESC LIMIT ?2) ORDER BY id DESC")
                           .c_str());
  query.Bind(1, match);
  query.Bind(2, limit);
  return ReadRows(query);
}

// Holds one entry at a time instead of collecting them. The read statement stays open while the
// callback runs, and a damaged row stops the walk after earlier entries were handed over.
JournalError Journal::ForEach(const std::function<void(const JournalEntry&)>& each) {
  Statement query(db_, (std::string(kColumns) + "ORDER BY id").c_str());
  while (query.Step()) {
    JournalEntry entry;
    if (JournalError error = ReadRow(query, entry)) return error;
    each(entry);
  }
  if (!query.Ok()) return query.Error();
  return {};
}

}  // namespace changes
