// One consultation as the journal keeps it, the moment it is dated with, and the clock that
// gives that moment (handed in, so that tests fix it).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace changes {

using JournalEntryId = std::int64_t;  // the entry's number, 1 up, in the order of adding

struct JournalEntry {
  JournalEntryId id = 0;              // 0 until the journal has it
  std::string at;                     // local date and time, ISO 8601 with the UTC offset
  std::string method;                 // keys, coins, yarrow, typed or recalled
  bool recorded = false;              // the consultation was recorded: its question was asked
  std::vector<std::string> question;  // the question's lines (UTF-8); none when not recorded,
                                      // or when recorded and left empty
  std::array<int, 6> lines{};         // the values 6 to 9, bottom line first
  int received = 0;                   // King Wen number of the hexagram received, 1 to 64
  int resulting = 0;                  // and of the one its changing lines lead to
  std::vector<std::string> comments;  // the comment lines (UTF-8)
  std::string session;                // the session file it was saved as; empty when not saved

  bool operator==(const JournalEntry&) const = default;
};

// An instant and the local time's offset from UTC at that instant.
struct JournalMoment {
  std::int64_t unixSeconds = 0;
  int offsetSeconds = 0;  // east of Greenwich positive
};

// "2026-12-26T07:35:12+01:00": the local date and time of the moment with its offset
// (seconds of the offset are dropped, as ISO 8601 has no place for them).
std::string IsoLocalTime(const JournalMoment& moment);

class JournalClock {
 public:
  virtual ~JournalClock() = default;
  virtual JournalMoment Now() = 0;
};

// The system's clock and time zone (TZ, /etc/localtime).
class SystemJournalClock : public JournalClock {
 public:
  JournalMoment Now() override;
};

}  // namespace changes
