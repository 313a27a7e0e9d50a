// Where a consultation sends its journal entry: the narrow interface the consultation sees,
// and the one that keeps the entries in the journal file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "journal/journal_entry.h"
#include "journal/journal_location.h"

namespace changes {

class JournalSink {
 public:
  virtual ~JournalSink() = default;
  // Adds a consultation, dated now (the entry's own date and id are ignored); its id.
  virtual JournalResult<JournalEntryId> Add(const JournalEntry& entry) = 0;
  // Sets the comments and the saved session's name of an entry this sink added.
  virtual JournalStatus Complete(JournalEntryId id, const std::vector<std::string>& comments,
                                 const std::string& session) = 0;
};

// The sink of a run that has no location for the journal (neither CHANGES_JOURNAL nor HOME
// set): every entry fails with kNoLocation, so that the consultation says it is not recorded.
class UnplacedJournalSink : public JournalSink {
 public:
  JournalResult<JournalEntryId> Add(const JournalEntry& entry) override;
  JournalStatus Complete(JournalEntryId id, const std::vector<std::string>& comments,
                         const std::string& session) override;
};

// The journal file at a location, opened (its folder and the file created when missing) at
// the first entry, not before, so that a run without a consultation never touches it. A journal
// that could not be opened is tried again at the next entry. The clock dates the entries.
class FileJournalSink : public JournalSink {
 public:
  FileJournalSink(JournalLocation location, JournalClock& clock,
                  int busyMilliseconds = kJournalBusyMilliseconds);
  JournalResult<JournalEntryId> Add(const JournalEntry& entry) override;
  JournalStatus Complete(JournalEntryId id, const std::vector<std::string>& comments,
                         const std::string& session) override;

 private:
  JournalStatus EnsureOpen();

  JournalLocation location_;
  JournalClock& clock_;
  int busyMilliseconds_;
  std::unique_ptr<Journal> journal_;
};

}  // namespace changes
