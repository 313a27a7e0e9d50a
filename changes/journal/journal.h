// The dated journal of consultations: an SQLite database in WAL mode (several programs at once
// may add to it), with a full-text index over the questions and comments. Opening checks the
// schema's version and brings an older journal up to date; the file is never replaced or
// truncated, never opened through a symbolic link, and a file that is not a journal of this
// program is left as it is.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "journal/journal_entry.h"
#include "journal/journal_error.h"

struct sqlite3;

namespace changes {

// The busy timeout a consultation waits for a journal another program is writing.
inline constexpr int kJournalBusyMilliseconds = 500;

// The numbers the entries of a journal run over.
struct JournalSpan {
  JournalEntryId first = 0;  // 0 when there are none
  JournalEntryId last = 0;
  std::int64_t count = 0;
};

class Journal {
 public:
  enum class Mode {
    // For adding: the file is created when missing (mode 0600), an existing one is made private
    // to its user (0600) with the log and the log's index beside it, and the schema is brought
    // up to date.
    kCreate,
    // For reading: the file must exist and is opened read-only, so that a journal in a
    // read-only folder or without write permission can be read. An older schema is brought up
    // to date when the file can be written; a read-only journal of version 1 is read as it is,
    // all but Search.
    kRead,
  };

  // Opens the journal at `path`. SQLite waits up to `busyMilliseconds` for a lock.
  static JournalResult<std::unique_ptr<Journal>> Open(const std::string& path, Mode mode,
                                                      int busyMilliseconds);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Adds an entry (its id is ignored); the id it is given.
  JournalResult<JournalEntryId> Add(const JournalEntry& entry);
  // Sets the comments and the session file name of entry `id`.
  JournalStatus Complete(JournalEntryId id, const std::vector<std::string>& comments,
                         const std::string& session);

  // The newest `limit` entries, newest first (limit < 0: all).
  JournalResult<std::vector<JournalEntry>> Newest(int limit);
  // Entry `id`; kNoSuchEntry when there is none.
  JournalResult<JournalEntry> Entry(JournalEntryId id);
  // The lowest and highest entry numbers and how many entries there are.
  JournalResult<JournalSpan> Span();
  // The entries whose question or comments hold every one of the words (JournalMatchQuery:
  // each word the start of a word, any part of Chinese, Japanese or Korean text; case and
  // accents do not matter; no query syntax), newest first, at most `limit` (limit < 0: all).
  JournalResult<std::vector<JournalEntry>> Search(const std::vector<std::string>& words, int limit);
  // Every entry, oldest first, handed to `each` one by one.
  JournalStatus ForEach(const std::function<void(const JournalEntry&)>& each);

 private:
  Journal(sqlite3* db, int busyMilliseconds) : db_(db), busy_(busyMilliseconds) {}
  JournalStatus PrepareToWrite();
  JournalStatus PrepareToRead(const std::string& path);

  sqlite3* db_;
  int busy_;
  std::int64_t version_ = 0;  // the schema version read
};

}  // namespace changes
