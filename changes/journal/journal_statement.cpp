#include "journal/journal_statement.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace changes {

JournalError SqliteError(sqlite3* db, int code) {
  const int systemErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
  JournalError error{JournalFaultOf(code, systemErrno),
                     db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
  if (error.fault == JournalFault::kTooLarge) {
    error.reason.clear();  // the fault's own words say it all
  } else if ((code & 0xFF) == SQLITE_IOERR && systemErrno != 0) {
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
