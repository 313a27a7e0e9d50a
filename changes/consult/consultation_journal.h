// What a consultation gives the journal: the entry made when its hexagram screen is reached
// (cast or typed), completed with the comments and the session file's name when the recorded
// consultation ends (or made whole then, when it could not be added at first), or made then
// for a recalled session that was added to. A journal fault never stops the consultation: it
// leaves one line in the prompt's colour on a row the screen has free at that moment, and
// everything goes on as before.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "journal/journal_entry.h"
#include "journal/journal_sink.h"
#include "model/reading_record.h"
#include "screen/console.h"

namespace changes {

// The entry of a reading: its method, the six line values and both King Wen numbers; with
// `recorded`, the question and the comments of the session text (UTF-8, as typed). The question is the
// text above the reading summary (above NextSessionLine less one while there is no summary
// yet), the comments the lines between the summary and NextSessionLine; blank lines are left
// out.
JournalEntry JournalEntryOf(const ReadingRecord& reading, std::string_view method, bool recorded);

// "Not recorded in the journal: " and what kept it.
std::string JournalFaultLine(const JournalError& error);

class ConsultationJournal {
 public:
  // Rows free for the fault line: under the judgment on a hexagram screen; below the
  // session prompts at the end of a recorded consultation.
  static constexpr int kReachedRow = 23;
  static constexpr int kEndedRow = 24;

  // No sink: nothing is journaled and the screen is as without a journal.
  explicit ConsultationJournal(JournalSink* sink) : sink_(sink) {}

  // A consultation cast by `method` or typed ("typed") has its hexagram on the screen: the
  // frame is shown first, then the entry is added.
  void Reached(Console& con, const ReadingRecord& reading, std::string_view method);
  // The comments of the ending consultation are about to be entered.
  void CommentsBegin(const ReadingRecord& reading);
  // A recorded consultation has ended; `saved` when its session was saved under the name in
  // SessionText[0]. A recalled session to which comment lines were added becomes an entry now.
  // True when the journal now holds the consultation's text as typed (its entry added or
  // completed), false when it holds none of it or failed.
  bool Ended(Console& con, const ReadingRecord& reading, bool saved);

 private:
  static void ShowFault(Console& con, const JournalError& error, int row);

  JournalSink* sink_;
  std::optional<JournalEntryId> entry_;  // the consultation's entry, once added
  std::string unadded_;                  // the method of a recorded one not added yet
  int commentsFrom_ = 0;                 // NextSessionLine when the comments began
};

}  // namespace changes
