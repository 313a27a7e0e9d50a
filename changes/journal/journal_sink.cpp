/*
 * Dates consultation entries and passes them to a journal opened on demand: Add and Complete both
 * go through EnsureOpen, which sets journal_ once and leaves it for later calls to reuse.
 */
#include "journal/journal_sink.h"

#include <utility>

namespace changes {

FileJournalSink::FileJournalSink(JournalLocation location, JournalClock& clock,
                                 int busyMilliseconds)
    : location_(std::move(location)), clock_(clock), busyMilliseconds_(busyMilliseconds) {}

JournalError FileJournalSink::EnsureOpen() {
  if (journal_ != nullptr) return {};
  if (!location_.folder.empty()) {
    // An error here or in the open below leaves journal_ null, so the next call starts again from
    // the folder.
    if (JournalError error = MakeJournalFolder(location_.folder)) return error;
  }
  JournalResult<std::unique_ptr<Journal>> opened =
      Journal::Open(location_.path, Journal::Mode::kCreate, busyMilliseconds_);
  if (opened) journal_ = std::move(opened.value);
  return opened.error;
}

JournalResult<JournalEntryId> FileJournalSink::Add(const JournalEntry& entry) {
  JournalResult<JournalEntryId> result;
  if ((result.error = EnsureOpen())) return result;
  // A copy, because the caller's entry is const while its id and date have to be replaced.
  JournalEntry dated = entry;
  dated.id = 0;
  dated.at = IsoLocalTime(clock_.Now());
  return journal_->Add(dated);
}

JournalError FileJournalSink::Complete(JournalEntryId id, const std::vector<std::string>& comments,
                                       const std::string& session) {
  if (JournalError error = EnsureOpen()) return error;
  return journal_->Complete(id, comments, session);
}

}  // namespace changes
