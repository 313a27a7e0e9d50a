// The session file: one fixed record of 1535 bytes holding the twenty session text lines, the
// line codes of both hexagrams, the next free text line and both hexagram indexes. No header,
// no version, no check value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"
#include "model/hexagram_tables.h"
#include "model/reading_record.h"

namespace changes {

inline constexpr int kSessionRecordLines = 20;                        // session text lines 1 to 20
inline constexpr std::size_t kSessionLineSize = 1 + kSessionLineMax;  // length byte + text

// Offsets of the fields in the record.
inline constexpr std::size_t kRecordReceivedLines = kSessionRecordLines * kSessionLineSize;  // 1520
inline constexpr std::size_t kRecordResultingLines = kRecordReceivedLines + 6;               // 1526
inline constexpr std::size_t kRecordNextSessionLine = kRecordResultingLines + 6;             // 1532
inline constexpr std::size_t kRecordReceivedHexagram = kRecordNextSessionLine + 1;           // 1533
inline constexpr std::size_t kRecordResultingHexagram = kRecordReceivedHexagram + 1;         // 1534
inline constexpr std::size_t kSessionRecordSize = kRecordResultingHexagram + 1;              // 1535
static_assert(kSessionRecordSize == 1535);

// The part of the consultation state a session file keeps.
struct SessionRecord {
  std::array<std::string, kSessionRecordLines> Lines{};  // text lines 1 to 20, CP437
  HexagramLines ReceivedLines{};
  HexagramLines ResultingLines{};
  std::uint8_t NextSessionLine = 0;
  HexagramIndex ReceivedHexagram = 0;
  HexagramIndex ResultingHexagram = 0;

  friend bool operator==(const SessionRecord&, const SessionRecord&) = default;
};

// Why the bytes of a file are not a session record.
enum class SessionRecordFault {
  kWrongSize,          // not exactly 1535 bytes
  kLineLength,         // a text line's length byte above 75
  kReceivedLineCode,   // a received line code above 3
  kResultingLineCode,  // a resulting line code other than 1 or 2
  kNextSessionLine,    // the next free line outside 1 to 21
  kHexagramIndex,      // a hexagram index outside 1 to 64
  // Values in range that no consultation gives:
  kChangedLine,      // a resulting line other than its received line after the change
  kIndexOfLines,     // a hexagram index other than the one its six lines make
  kTextControlByte,  // a text line holding a control byte (below 32, or 127)
};

// A session text line (UTF-8) as the file keeps it, in code page 437: a character the code
// page has as its byte, '?' for any other (and for a control), nothing for one of no width (a
// mark that joins no letter), so that the line takes in the file the columns it took on the
// screen or fewer (a wide character, two columns, is one '?').
std::string SessionLineOf(std::string_view utf8);
// True when the file keeps every session text line as it is (SessionLineOf changes none).
bool SessionTextFitsRecord(const ReadingRecord& reading);

// The session fields of the consultation state (the text in CP437, by SessionLineOf), and
// their return into it (the text in UTF-8).
SessionRecord SessionRecordOf(const ReadingRecord& reading);
void ApplySessionRecord(const SessionRecord& record, ReadingRecord& reading);

// The 1535 bytes of a record. A text line longer than 75 characters is cut; the bytes behind
// each line's length are zero.
std::string EncodeSessionRecord(const SessionRecord& record);

// The record held by a file's bytes, or why they are not one: they must be exactly one record
// with every value in its range and agreeing with the others as a consultation leaves them:
// each resulting line is its received line after the change, each hexagram index is the one
// its lines make, and the text holds no control bytes (the screen would act on them).
common::Result<SessionRecord, SessionRecordFault> DecodeSessionRecord(std::string_view bytes);

}  // namespace changes
