#include "journal/journal_schema.h"

#include <sqlite3.h>

#include <string_view>

#include "journal/journal_search.h"
#include "journal/journal_statement.h"

namespace changes {
namespace {

// The entries, the folded copies of their text, and the full-text index over those copies,
// kept in step by triggers. The copies are made by the program (JournalIndexText), so that the
// index needs no tokenizer of its own: SQLite's ascii tokenizer parts them at their blanks.
// Every word is looked for as a start; the index keeps the starts of one and two characters
// as terms of their own, so that a search for "a" reads its newest matches rather than merging
// those of every word that starts with it.
constexpr const char* kEntriesTable =
    "CREATE TABLE entries ("
    "  id INTEGER PRIMARY KEY,"
    "  at TEXT NOT NULL,"
    "  method TEXT NOT NULL,"
    "  question TEXT,"  // NULL: not recorded
    "  lines TEXT NOT NULL CHECK (length(lines) = 6 AND lines NOT GLOB '*[^6-9]*'),"
    "  received INTEGER NOT NULL CHECK (received BETWEEN 1 AND 64),"
    "  resulting INTEGER NOT NULL CHECK (resulting BETWEEN 1 AND 64),"
    "  comments TEXT NOT NULL DEFAULT '',"
    "  session TEXT,"
    "  question_folded TEXT NOT NULL DEFAULT '',"
    "  comments_folded TEXT NOT NULL DEFAULT '');";

constexpr const char* kEntriesIndex =
    "CREATE VIRTUAL TABLE entries_text USING fts5("
    "  question_folded, comments_folded, content='entries', content_rowid='id',"
    "  tokenize='ascii', prefix='1 2');"
    "INSERT INTO entries_text (entries_text) VALUES ('rebuild');"
    "CREATE TRIGGER entries_added AFTER INSERT ON entries BEGIN"
    "  INSERT INTO entries_text (rowid, question_folded, comments_folded)"
    "    VALUES (new.id, new.question_folded, new.comments_folded);"
    "END;"
    "CREATE TRIGGER entries_removed AFTER DELETE ON entries BEGIN"
    "  INSERT INTO entries_text (entries_text, rowid, question_folded, comments_folded)"
    "    VALUES ('delete', old.id, old.question_folded, old.comments_folded);"
    "END;"
    "CREATE TRIGGER entries_changed AFTER UPDATE ON entries BEGIN"
    "  INSERT INTO entries_text (entries_text, rowid, question_folded, comments_folded)"
    "    VALUES ('delete', old.id, old.question_folded, old.comments_folded);"
    "  INSERT INTO entries_text (rowid, question_folded, comments_folded)"
    "    VALUES (new.id, new.question_folded, new.comments_folded);"
    "END;";

// A version 1 journal kept an unrecorded question as an empty text, as it did a recorded one
// left empty. An entry with neither question, comments nor session, not a recalled session,
// is taken as unrecorded: that is how version 1 showed it.
constexpr const char* kVersion1Question =
    "CASE WHEN question = '' AND comments = '' AND session IS NULL AND method <> 'recalled'"
    " THEN NULL ELSE question END";

// Version 1: the text indexed as it stands (whole words), the unrecorded question empty.
constexpr const char* kFromVersion1Start =
    "DROP TRIGGER entries_added;"
    "DROP TRIGGER entries_removed;"
    "DROP TRIGGER entries_changed;"
    "DROP TABLE entries_text;"
    "ALTER TABLE entries RENAME TO entries_version1;";
constexpr const char* kFromVersion1End = "DROP TABLE entries_version1;";

// The folded copy, as an SQL function of the migrating connection only (the schema never
// names it, so that other programs can still write to the journal).
void IndexTextFunction(sqlite3_context* context, int, sqlite3_value** values) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
  const std::string index = JournalIndexText(
      text != nullptr
          ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0])))
          : std::string_view());
  sqlite3_result_text(context, index.data(), static_cast<int>(index.size()), SQLITE_TRANSIENT);
}

JournalStatus CreateCurrent(sqlite3* db) {
  if (JournalStatus made = Execute(db, kEntriesTable); !made) return made;
  return Execute(db, kEntriesIndex);
}

JournalStatus FromVersion1(sqlite3* db) {
  const int code = sqlite3_create_function_v2(
      db, "journal_index_text", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
      IndexTextFunction, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return SqliteError(db, code);
  const std::string copy =
      std::string(
          "INSERT INTO entries (id, at, method, question, lines, received, resulting,"
          " comments, session, question_folded, comments_folded)"
          " SELECT id, at, method, ") +
      kVersion1Question +
      ", lines, received, resulting, comments, session, journal_index_text(question),"
      " journal_index_text(comments) FROM entries_version1;";
  for (const char* sql :
       {kFromVersion1Start, kEntriesTable, copy.c_str(), kFromVersion1End, kEntriesIndex}) {
    if (JournalStatus done = Execute(db, sql); !done) return done;
  }
  return common::Ok();
}

}  // namespace

JournalResult<SchemaState> ReadSchemaState(sqlite3* db) {
  const JournalResult<Statement> row =
      FirstRow(Statement::Prepare(db,
                                  "SELECT (SELECT count(*) FROM sqlite_schema),"
                                  " (SELECT application_id FROM pragma_application_id),"
                                  " (SELECT user_version FROM pragma_user_version)"),
               "no schema");
  if (!row) return row.error();
  return SchemaState{row->Int(0), row->Int(1), row->Int(2)};
}

SchemaVerdict Judge(const SchemaState& state) {
  if (state.applicationId == kJournalApplicationId) {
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

JournalStatus MigrateSchema(sqlite3* db) {
  if (JournalStatus begun = Execute(db, "BEGIN IMMEDIATE"); !begun) return begun;
  JournalStatus status = [db]() -> JournalStatus {
    const JournalResult<SchemaState> state = ReadSchemaState(db);
    if (!state) return state.error();
    const SchemaVerdict verdict = Judge(*state);
    if (verdict == SchemaVerdict::kNewer || verdict == SchemaVerdict::kForeign) {
      return VerdictError(verdict, *state);
    }
    if (verdict == SchemaVerdict::kCurrent) return common::Ok();
    // An empty database gets the current schema at once; a journal (version 0 is one whose
    // making stopped after its mark) goes from version to version.
    JournalStatus step = common::Ok();
    if (state->objects == 0) {
      step = CreateCurrent(db);
    } else if (state->version == 1) {
      step = FromVersion1(db);
    } else {
      return JournalError{JournalFault::kDamaged,
                          "schema version " + std::to_string(state->version) + " with tables"};
    }
    if (!step) return step;
    const std::string stamp = "PRAGMA application_id = " + std::to_string(kJournalApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(kJournalSchemaVersion);
    return Execute(db, stamp.c_str());
  }();
  if (status) status = Execute(db, "COMMIT");
  if (!status) (void)Execute(db, "ROLLBACK");
  return status;
}

std::string EntryColumns(std::int64_t version) {
  return std::string("SELECT id, at, method, ") + (version == 1 ? kVersion1Question : "question") +
         ", lines, received, resulting, comments, session FROM entries ";
}

}  // namespace changes
