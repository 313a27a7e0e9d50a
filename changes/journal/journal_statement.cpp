#include "journal/journal_statement.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace changes {
namespace {

// Whether the database of `db` or its log has reached the file size limit (ulimit -f), so
// that it cannot grow by a byte. A write that reaches the limit part way is cut short and the
// rest refused with EFBIG, but SQLite then reports a bare I/O error without the system's error
// number; the size of the files tells that case.
bool AtTheFileSizeLimit(sqlite3* db) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
  const char* database = sqlite3_db_filename(db, "main");
  if (database == nullptr || database[0] == '\0') return false;
  for (const char* file : {database, sqlite3_filename_wal(database)}) {
    struct stat status {};
    if (file != nullptr && ::stat(file, &status) == 0 &&
        static_cast<rlim_t>(status.st_size) >= limit.rlim_cur) {
      return true;
    }
  }
  return false;
}

// Whether the failure `code` on `db` is a write that could not be made, as one past the
// file size limit is.
bool AFailedWrite(sqlite3* db, int code) {
  const int extended = sqlite3_extended_errcode(db);
  return (code & 0xFF) == SQLITE_FULL || extended == SQLITE_IOERR_WRITE ||
         extended == SQLITE_IOERR_SHMSIZE || extended == SQLITE_IOERR_TRUNCATE;
}

}  // namespace

JournalError SqliteError(sqlite3* db, int code) {
  int systemErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
  const int primary = code & 0xFF;
  if (db != nullptr && systemErrno != ENOSPC && systemErrno != EDQUOT && AFailedWrite(db, code) &&
      AtTheFileSizeLimit(db)) {
    systemErrno = EFBIG;
  }
  JournalError error{JournalFaultOf(code, systemErrno),
                     db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
  if (error.fault == JournalFault::kTooLarge) {
    error.reason.clear();  // the fault's own words say it all
  } else if (primary == SQLITE_IOERR && systemErrno != 0) {
    error.reason = std::strerror(systemErrno);  // SQLite says only "disk I/O error"
  }
  return error;
}

JournalResult<Statement> Statement::Prepare(sqlite3* db, const std::string& sql,
                                            const std::vector<Parameter>& parameters) {
  sqlite3_stmt* stmt = nullptr;
  if (const int code = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr); code != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return SqliteError(db, code);
  }
  Statement statement(db, stmt);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    const Parameter& p = parameters[i];
    int code = SQLITE_OK;
    if (const auto* number = std::get_if<std::int64_t>(&p)) {
      code = sqlite3_bind_int64(stmt, index, *number);
    } else {
      const auto* text = std::get_if<std::string>(&p);
      if (text == nullptr && std::get<std::optional<std::string>>(p)) {
        text = &*std::get<std::optional<std::string>>(p);
      }
      code = text != nullptr ? sqlite3_bind_text(stmt, index, text->data(),
                                                 static_cast<int>(text->size()), SQLITE_TRANSIENT)
                             : sqlite3_bind_null(stmt, index);
    }
    if (code != SQLITE_OK) return SqliteError(db, code);
  }
  return statement;
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement::~Statement() { sqlite3_finalize(stmt_); }

JournalResult<Stepped> Statement::Step() {
  const int code = sqlite3_step(stmt_);
  if (code == SQLITE_ROW) return Stepped::kRow;
  if (code == SQLITE_DONE) return Stepped::kDone;
  return SqliteError(db_, code);
}

JournalStatus Statement::Run() {
  const JournalResult<Stepped> stepped = Step();
  if (!stepped) return stepped.error();
  return common::Ok();
}

JournalResult<Statement> FirstRow(JournalResult<Statement> query, const char* none) {
  if (!query) return query;
  const JournalResult<Stepped> stepped = query->Step();
  if (!stepped) return stepped.error();
  if (*stepped == Stepped::kDone) return JournalError{JournalFault::kReadWrite, none};
  return query;
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text != nullptr
             ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
}

bool Statement::Null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

JournalStatus Execute(sqlite3* db, const char* sql) {
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return SqliteError(db, code);
  return common::Ok();
}

JournalStatus ExecuteWhileBusy(sqlite3* db, const char* sql, int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return common::Ok();
    if ((code & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= until) {
      return SqliteError(db, code);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace changes
