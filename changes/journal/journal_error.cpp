/*
 * Turns SQLite result codes into the journal's own faults, and faults into phrases for the user. A
 * failed call's code and system error number are reduced to one JournalFault; JournalErrorText
 * later looks up its phrase and appends the stored reason. Nothing here keeps state.
 */
#include "journal/journal_error.h"

#include <sqlite3.h>

#include <cerrno>

namespace changes {

JournalFault JournalFaultOf(int code, int systemErrno) {
  // Must come before the mask below: this is an extended code, 1550, whose low byte is 14, plain
  // SQLITE_CANTOPEN, so the switch would report kCannotOpen.
  if (code == SQLITE_CANTOPEN_SYMLINK) return JournalFault::kSymbolicLink;
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return JournalFault::kLocked;
    case SQLITE_NOTADB:
      return JournalFault::kNotAJournal;
    case SQLITE_CORRUPT:
      return JournalFault::kDamaged;
    case SQLITE_FULL:
      // The error number matters only for this case and SQLITE_IOERR; the other codes ignore it.
      return systemErrno == EFBIG ? JournalFault::kTooLarge : JournalFault::kDiskFull;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      return JournalFault::kCannotOpen;
    case SQLITE_IOERR:
      // A full disk or the file size limit comes back as an I/O error when a page, the
      // write-ahead log or its index cannot grow; only the system's error number tells them
      // apart.
      if (systemErrno == ENOSPC || systemErrno == EDQUOT) return JournalFault::kDiskFull;
      if (systemErrno == EFBIG) return JournalFault::kTooLarge;
      return JournalFault::kReadWrite;
    default:
      // Also the answer for SQLITE_OK, so pass only codes of failed calls.
      return JournalFault::kReadWrite;
  }
}

std::string_view JournalFaultText(JournalFault fault) {
  switch (fault) {
    case JournalFault::kMissing:
      return "there is no journal yet";
    case JournalFault::kNoLocation:
      return "neither CHANGES_JOURNAL nor HOME is set";
    case JournalFault::kCannotOpen:
      return "it cannot be created or opened";
    case JournalFault::kSymbolicLink:
      return "it is a symbolic link, which is not followed";
    case JournalFault::kLocked:
      return "another program holds it locked";
    case JournalFault::kNotAJournal:
      return "the file is not a journal of changes";
    case JournalFault::kDamaged:
      return "the journal is damaged";
    case JournalFault::kNewerVersion:
      return "it was made by a newer version of changes";
    case JournalFault::kDiskFull:
      return "the disk is full";
    case JournalFault::kTooLarge:
      return "the file is too large (the file size limit)";
    case JournalFault::kReadWrite:
      return "it cannot be read or written";
    case JournalFault::kNoSuchEntry:
      return "there is no such entry";
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return "unknown fault";
}

std::string JournalErrorText(const JournalError& error) {
  // Copied because the view points at a constant literal; kLocked with reason "busy" gives
  // "another program holds it locked (busy)".
  std::string text(JournalFaultText(error.fault));
  if (!error.reason.empty()) text += " (" + error.reason + ")";
  return text;
}

}  // namespace changes
