/*
 * Turns the state of a reading into journal entries and decides at which moment each one is
 * written. Reached adds an entry and remembers either its id or, when a recorded consultation
 * could not be added, its method. CommentsBegin notes where the comments start, and Ended uses
 * these three remembered values to complete the entry, add it whole, or add one for a recalled
 * session. The calls have to come in that order, since Ended forgets the id and the method. With a
 * null sink nothing is written.
 */
#include "consult/consultation_journal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "screen/console.h"
#include "screen/display.h"
#include "session/reading_summary.h"

namespace changes {
namespace {

bool Blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// The text lines first to last - 1 (1 to 20) that are not blank, in UTF-8.
std::vector<std::string> TextLines(const ReadingRecord& reading, int first, int last) {
  std::vector<std::string> lines;
  for (int i = std::max(first, 1); i < last && i < kSessionTextLines; ++i) {
    if (!Blank(reading.SessionText[i])) lines.push_back(reading.SessionText[i]);
  }
  return lines;
}

// The line of the session text that holds the first summary line; 0 when there is none.
int SummaryLine(const ReadingRecord& reading) {
  // The summary is found by building its first line again from the reading, converted to UTF-8
  // because the session text is kept in UTF-8.
  const std::string first = common::Cp437ToUtf8(ReadingSummaryLines(
      reading.ReceivedLines, reading.ReceivedHexagram, reading.ResultingHexagram)[0]);
  for (int i = 1; i < kSessionTextLines; ++i) {
    if (reading.SessionText[i] == first) return i;
  }
  return 0;
}

}  // namespace

JournalEntry JournalEntryOf(const ReadingRecord& reading, std::string_view method, bool recorded) {
  JournalEntry entry;
  entry.method = std::string(method);
  // The line codes 0 to 3 become the line values 6 to 9, so code 1 gives 7.
  for (std::size_t i = 0; i < entry.lines.size(); ++i)
    entry.lines[i] = 6 + reading.ReceivedLines[i];
  entry.received = KingWenNumberOf(reading.ReceivedHexagram);
  entry.resulting = KingWenNumberOf(reading.ResultingHexagram);
  entry.recorded = recorded;
  if (!recorded) return entry;
  const int next = reading.NextSessionLine;
  const int summary = SummaryLine(reading);
  if (summary == 0) {
    entry.question = TextLines(reading, 1, next - 1);
  } else {
    entry.question = TextLines(reading, 1, summary);
    entry.comments = TextLines(reading, summary + 3, next);
  }
  return entry;
}

std::string JournalFaultLine(const JournalError& error) {
  return "Not recorded in the journal: " + std::string(JournalFaultText(error.fault));
}

void ConsultationJournal::Reached(Console& con, const ReadingRecord& reading,
                                  std::string_view method) {
  // What an earlier consultation left behind must go first, or Ended could complete the wrong
  // entry.
  entry_.reset();
  unadded_.clear();
  commentsFrom_ = 0;
  if (sink_ == nullptr) return;
  con.Present();
  const JournalResult<JournalEntryId> added =
      sink_->Add(JournalEntryOf(reading, method, reading.RecordingSession));
  if (!added) {
    ShowFault(con, added.error(), kReachedRow);
    // A recorded consultation is tried once more, whole, when it ends.
    if (reading.RecordingSession) unadded_ = std::string(method);
  } else if (reading.RecordingSession) {
    entry_ = *added;  // completed when the recorded consultation ends
  }
}

void ConsultationJournal::CommentsBegin(const ReadingRecord& reading) {
  commentsFrom_ = reading.NextSessionLine;
}

bool ConsultationJournal::Ended(Console& con, const ReadingRecord& reading, bool saved) {
  if (sink_ == nullptr) return false;
  const std::string session = saved ? reading.SessionText[0] : "";
  // Built as recalled; the branch for an entry not added earlier puts the real method in its
  // place.
  JournalEntry entry = JournalEntryOf(reading, "recalled", true);
  JournalStatus done = common::Ok();
  bool kept = false;
  if (entry_ && !reading.ReadingRecalled) {
    done = sink_->Complete(*entry_, entry.comments, session);
    kept = true;
  } else if (!unadded_.empty() && !reading.ReadingRecalled) {
    con.Present();
    entry.method = unadded_;
    entry.session = session;
    if (JournalResult<JournalEntryId> added = sink_->Add(entry); !added) done = added.error();
    // Set even when the add failed; the return value also needs done, so a failure still gives
    // false.
    kept = true;
  } else if (reading.ReadingRecalled &&
             !TextLines(reading, commentsFrom_, reading.NextSessionLine).empty()) {
    con.Present();
    entry.session = session;
    if (JournalResult<JournalEntryId> added = sink_->Add(entry); !added) done = added.error();
    kept = true;
  }
  entry_.reset();
  unadded_.clear();
  if (!done) ShowFault(con, done.error(), kEndedRow);
  return kept && done;
}

void ConsultationJournal::ShowFault(Console& con, const JournalError& error, int row) {
  con.SetTextColour(kYellow);
  con.GotoXY(2, row);
  con.ClearToEndOfRow();
  con.Write(JournalFaultLine(error));
}

}  // namespace changes
