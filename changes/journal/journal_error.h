// Why the journal could not do what was asked. Its faults are SQLite's and the system's, of
// kinds an errno does not name (a lock another program holds, a file that is not a journal, a
// newer schema), so a call of the journal returns common::Result<T, JournalError>; as
// everywhere, the callee shows nothing and decides nothing, the caller words the message.
#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace changes {

enum class JournalFault {
  kMissing,       // no journal at that path (for reading)
  kNoLocation,    // neither a journal nor a home folder is named
  kCannotOpen,    // cannot be created or opened: folder missing, no permission, ...
  kSymbolicLink,  // the path is a symbolic link, which is never followed
  kLocked,        // another program held it longer than the busy timeout
  kNotAJournal,   // not an SQLite database, or a database of something else
  kDamaged,       // a journal of this program whose file is malformed
  kNewerVersion,  // made by a newer version of the program
  kDiskFull,
  kTooLarge,   // a write would pass the file size limit (ulimit -f)
  kReadWrite,  // any other failure of SQLite or the system
  kNoSuchEntry,
};

// A fault and the system's own words for it.
struct JournalError {
  JournalFault fault = JournalFault::kReadWrite;
  std::string reason;  // SQLite's or the system's message; may be empty
};

template <class T>
using JournalResult = common::Result<T, JournalError>;
using JournalStatus = common::StatusOf<JournalError>;

// The fault an SQLite result code stands for; `systemErrno` is the system's error number of
// the last I/O error (sqlite3_system_errno), which tells a full disk or the file size limit
// from other I/O errors.
JournalFault JournalFaultOf(int code, int systemErrno);

// A short phrase for the fault, to follow "Not recorded in the journal: " or a path.
std::string_view JournalFaultText(JournalFault fault);
// The phrase for the error's fault, with its reason in brackets after it when it has one.
std::string JournalErrorText(const JournalError& error);

}  // namespace changes
