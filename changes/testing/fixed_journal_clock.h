// A clock that always gives the moment the test set, for journal entries with a known date.
#pragma once

#include "journal/journal_entry.h"

namespace changes::testing {

class FixedJournalClock : public JournalClock {
 public:
  explicit FixedJournalClock(JournalMoment moment) : moment(moment) {}
  JournalMoment Now() override { return moment; }
  JournalMoment moment;
};

}  // namespace changes::testing
