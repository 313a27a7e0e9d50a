/*
 * Keeps one lazily opened journal for the consultations of a run: Add and Complete both go through
 * EnsureOpen, which leaves journal_ set for the calls that follow. The sink without a location
 * opens nothing and answers both calls with an error.
 */
#include "journal/journal_sink.h"

#include <utility>

namespace changes {

FileJournalSink::FileJournalSink(JournalLocation location, JournalClock& clock,
                                 int busyMilliseconds)
    : location_(std::move(location)), clock_(clock), busyMilliseconds_(busyMilliseconds) {}

JournalStatus FileJournalSink::EnsureOpen() {
  if (journal_ != nullptr) return common::Ok();
  // An empty folder means there is none to make, and the path is opened as it stands.
  if (!location_.folder.empty()) {
    if (JournalStatus made = MakeJournalFolder(location_.folder); !made) return made;
  }
  JournalResult<std::unique_ptr<Journal>> opened =
      Journal::Open(location_.path, Journal::Mode::kCreate, busyMilliseconds_);
  // journal_ is set only once the opening has succeeded; after a failure it stays null, which is
  // what makes the next call try again.
  if (!opened) return opened.error();
  journal_ = std::move(*opened);
  return common::Ok();
}

JournalResult<JournalEntryId> FileJournalSink::Add(const JournalEntry& entry) {
  if (JournalStatus open = EnsureOpen(); !open) return open.error();
  // The caller's entry keeps its own id and date; the new id comes back only in the result.
  JournalEntry dated = entry;
  dated.id = 0;
  dated.at = IsoLocalTime(clock_.Now());
  return journal_->Add(dated);
}

JournalResult<JournalEntryId> UnplacedJournalSink::Add(const JournalEntry&) {
  return JournalError{JournalFault::kNoLocation, ""};
}

JournalStatus UnplacedJournalSink::Complete(JournalEntryId, const std::vector<std::string>&,
                                            const std::string&) {
  return JournalError{JournalFault::kNoLocation, ""};
}

JournalStatus FileJournalSink::Complete(JournalEntryId id, const std::vector<std::string>& comments,
                                        const std::string& session) {
  if (JournalStatus open = EnsureOpen(); !open) return open;
  return journal_->Complete(id, comments, session);
}

}  // namespace changes
