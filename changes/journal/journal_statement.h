// The journal's few words with SQLite: a prepared statement with bound parameters, finalised at
// the end of its scope, statements run whole, and the fault an SQLite result stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "journal/journal_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace changes {

// The error of SQLite result `code` on connection `db` (null: no connection yet): the fault,
// with SQLite's message, or the system's words for an I/O error; an I/O error while the
// database or its log is at the file size limit is that limit.
JournalError SqliteError(sqlite3* db, int code);

// One prepared statement. A fault at any step is kept and the later steps do nothing, so that
// a caller binds and steps and asks once, at the end.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, std::int64_t value);
  void Bind(int index, const std::string& text);
  void Bind(int index, const std::optional<std::string>& text);  // nothing binds NULL
  // True while there is a row; Status() tells an end from a fault afterwards.
  bool Step();
  JournalStatus Status() const;

  std::int64_t Int(int column) const;
  std::string Text(int column) const;  // NULL reads as empty
  bool Null(int column) const;

 private:
  bool Ok() const;

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = 0;
};

// Runs one or more statements of SQL that bind nothing.
JournalStatus Execute(sqlite3* db, const char* sql);

// For a statement that takes a read lock and then the write lock (the change to WAL mode):
// when two programs do that at once, SQLite answers one of them "busy" at once rather than let
// both wait for each other, so that one tries again until the busy timeout has passed.
JournalStatus ExecuteWhileBusy(sqlite3* db, const char* sql, int milliseconds);

}  // namespace changes
