// The journal's few words with SQLite: a prepared statement with bound parameters, finalised at
// the end of its scope, statements run whole, and the fault an SQLite result stands for. Each
// step that can fail says so at once, in a Result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "journal/journal_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace changes {

// The error of SQLite result `code` on connection `db` (null: no connection yet): the fault,
// with SQLite's message, or the system's words for an I/O error; an I/O error while the
// database or its log is at the file size limit is that limit.
JournalError SqliteError(sqlite3* db, int code);

// What a parameter of a statement is bound to: a number, a text, or NULL (an empty optional).
using Parameter = std::variant<std::int64_t, std::string, std::optional<std::string>>;

// A step of a statement: a row to read, or the end.
enum class Stepped { kRow, kDone };

// One prepared statement, its parameters bound, finalised at the end of its scope.
class Statement {
 public:
  // `sql` prepared on `db` with `parameters` bound to ?1, ?2, ... in turn; or the fault of the
  // preparing or of the first parameter that cannot be bound.
  static JournalResult<Statement> Prepare(sqlite3* db, const std::string& sql,
                                          const std::vector<Parameter>& parameters = {});
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // The next row, or the end; the fault of a step that fails.
  JournalResult<Stepped> Step();
  // Runs a statement that gives no rows to read (its first step).
  JournalStatus Run();

  // The columns of the row the last step gave.
  std::int64_t Int(int column) const;
  std::string Text(int column) const;  // NULL reads as empty
  bool Null(int column) const;

 private:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}

  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

// `query` stepped to its first row: for a query that gives one row (an aggregate). The fault
// of the query or of its step, or (kReadWrite, `none`) when it gives no row.
JournalResult<Statement> FirstRow(JournalResult<Statement> query, const char* none);

// Runs one or more statements of SQL that bind nothing.
JournalStatus Execute(sqlite3* db, const char* sql);

// For a statement that takes a read lock and then the write lock (the change to WAL mode):
// when two programs do that at once, SQLite answers one of them "busy" at once rather than let
// both wait for each other, so that one tries again until the busy timeout has passed.
JournalStatus ExecuteWhileBusy(sqlite3* db, const char* sql, int milliseconds);

}  // namespace changes
