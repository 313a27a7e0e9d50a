// A journal sink that keeps what it is given, or answers with the fault the test sets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "journal/journal_sink.h"

namespace changes::testing {

class RecordingJournalSink : public JournalSink {
 public:
  struct Completion {
    JournalEntryId id;
    std::vector<std::string> comments;
    std::string session;
    bool operator==(const Completion&) const = default;
  };

  JournalResult<JournalEntryId> Add(const JournalEntry& entry) override {
    if (fault) return *fault;
    added.push_back(entry);
    return static_cast<JournalEntryId>(added.size());
  }
  JournalStatus Complete(JournalEntryId id, const std::vector<std::string>& comments,
                         const std::string& session) override {
    if (fault) return *fault;
    completed.push_back({id, comments, session});
    return common::Ok();
  }

  std::optional<JournalError> fault;  // answered by every call while set
  std::vector<JournalEntry> added;
  std::vector<Completion> completed;
};

}  // namespace changes::testing
