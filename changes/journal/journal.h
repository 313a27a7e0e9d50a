// The dated journal of consultations: an SQLite database in WAL mode (several programs at once
// may add to it), with a full-text index over the questions and comments. Opening checks the
// schema's version and brings an older journal up to date; the file is never replaced or
// truncated, and a file that is not a journal of this program is left as it is.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_entry.h"

struct sqlite3;

namespace changes {

enum class JournalFault {
  kNone,
  kMissing,       // no journal at that path (for reading)
  kCannotOpen,    // cannot be created or opened: folder missing, no permission, ...
  kLocked,        // another program held it longer than the busy timeout
  kNotAJournal,   // not an SQLite database, damaged, or a database of something else
  kNewerVersion,  // made by a newer version of the program
  kDiskFull,
  kReadWrite,  // any other failure of SQLite or the system
  kNoSuchEntry,
};

// A fault and the system's own words for it.
struct JournalError {
  JournalFault fault = JournalFault::kNone;
  std::string reason;  // SQLite's or the system's message; may be empty

  explicit operator bool() const { return fault != JournalFault::kNone; }
};

// A short phrase for the fault, to follow "Not recorded in the journal: " or a path.
// The fault an SQLite result code stands for; `systemErrno` is the system's error number of
// the last I/O error (sqlite3_system_errno), which tells a full disk from other I/O errors.
JournalFault JournalFaultOf(int code, int systemErrno);

std::string_view JournalFaultText(JournalFault fault);

// A result or the fault that kept it. The journal's faults are SQLite's, of kinds an errno
// does not name (a lock another program holds, a file that is not a database, a newer
// schema), so it has this result of its own beside common::Result; it keeps the same rule:
// the callee shows nothing and decides nothing, the caller words the message.
template <typename T>
struct JournalResult {
  T value{};
  JournalError error;
  explicit operator bool() const { return !error; }
};

// The schema version this program writes and reads.
inline constexpr int kJournalSchemaVersion = 1;
// The busy timeout a consultation waits for a journal another program is writing.
inline constexpr int kJournalBusyMilliseconds = 500;

class Journal {
 public:
  enum class Mode {
    kCreate,    // create the file when missing (mode 0600), migrate the schema
    kExisting,  // the file must exist; opened for reading and writing when allowed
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
  JournalError Complete(JournalEntryId id, const std::vector<std::string>& comments,
                        const std::string& session);

  // The newest `limit` entries, newest first (limit < 0: all).
  JournalResult<std::vector<JournalEntry>> Newest(int limit);
  // Entry `id`; kNoSuchEntry when there is none.
  JournalResult<JournalEntry> Entry(JournalEntryId id);
  // The entries whose question or comments hold every one of the words (each taken as it
  // stands, no query syntax; case and accents do not matter), newest first, at most `limit`
  // (limit < 0: all).
  JournalResult<std::vector<JournalEntry>> Search(const std::vector<std::string>& words, int limit);
  // Every entry, oldest first, handed to `each` one by one.
  JournalError ForEach(const std::function<void(const JournalEntry&)>& each);

 private:
  Journal(sqlite3* db, int busyMilliseconds) : db_(db), busy_(busyMilliseconds) {}
  JournalError Prepare(Mode mode);
  JournalError Migrate();
  sqlite3* db_;
  int busy_;
};

// The search words as an FTS5 query that takes each word literally: every blank-separated
// word a quoted string (its quotes doubled), all of them required.
std::string JournalMatchQuery(const std::vector<std::string>& words);

}  // namespace changes
