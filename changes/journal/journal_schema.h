// The journal's schema: the version this program writes, the mark that tells a journal from
// any other SQLite file, the test of a database against them, and the steps that bring an
// older journal up to date.
#pragma once

#include <cstdint>
#include <string>

#include "journal/journal_error.h"

struct sqlite3;

namespace changes {

// The schema version this program writes and reads. Version 1 kept the question of an entry
// not recorded as an empty text and indexed the text itself (whole words, no Chinese parts);
// version 2 tells an unrecorded question (NULL) from an empty one and indexes a folded copy.
inline constexpr int kJournalSchemaVersion = 2;
// "Tavr" in the database header (offset 68, big-endian), so that a journal is told from any
// other SQLite file.
inline constexpr std::int64_t kJournalApplicationId = 0x54617672;

struct SchemaState {
  std::int64_t objects = 0;  // tables, indexes and triggers
  std::int64_t applicationId = 0;
  std::int64_t version = 0;
};

JournalResult<SchemaState> ReadSchemaState(sqlite3* db);

enum class SchemaVerdict {
  kCurrent,
  kToMigrate,  // an empty database, or a journal of an older version
  kNewer,
  kForeign,
};

SchemaVerdict Judge(const SchemaState& state);

// The fault of a verdict of kNewer or kForeign.
JournalError VerdictError(SchemaVerdict verdict, const SchemaState& state);

// Brings the journal up to date in one transaction; the state is read again under the write
// lock, since another program may be doing the same.
JournalStatus MigrateSchema(sqlite3* db);

// "SELECT id, at, method, question, lines, received, resulting, comments, session FROM
// entries " for a journal of `version` (1 or the current one), the question NULL when it was
// not recorded.
std::string EntryColumns(std::int64_t version);

}  // namespace changes
