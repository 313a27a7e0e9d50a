#include "journal/journal_statement.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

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

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
  code_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

bool Statement::Ok() const {
  return code_ == SQLITE_OK || code_ == SQLITE_ROW || code_ == SQLITE_DONE;
}

void Statement::Bind(int index, std::int64_t value) {
  if (Ok()) code_ = sqlite3_bind_int64(stmt_, index, value);
}

void Statement::Bind(int index, const std::string& text) {
  if (Ok()) {
    code_ = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
  }
}

void Statement::Bind(int index, const std::optional<std::string>& text) {
  if (text) {
    Bind(index, *text);
  } else if (Ok()) {
    code_ = sqlite3_bind_null(stmt_, index);
  }
}

bool Statement::Step() {
  if (!Ok()) return false;
  code_ = sqlite3_step(stmt_);
  return code_ == SQLITE_ROW;
}

JournalStatus Statement::Status() const {
  if (Ok()) return common::Ok();
  return SqliteError(db_, code_);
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
