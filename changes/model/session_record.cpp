/*
 * Carries the session part of a consultation between ReadingRecord, SessionRecord and the file's
 * bytes. Saving runs SessionRecordOf, which turns the text into code page 437, and then
 * EncodeSessionRecord. Loading runs DecodeSessionRecord, which passes the bytes through Check
 * before filling a field, and then ApplySessionRecord, which turns the text back into UTF-8.
 * Values are checked only on the loading side.
 */
#include "model/session_record.h"

#include <optional>

#include "common/cp437.h"
#include "common/typed_text.h"

namespace changes {

std::string SessionLineOf(std::string_view utf8) {
  std::string line;
  line.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    utf8.remove_prefix(common::DecodeUtf8(utf8, c));
    const std::optional<unsigned char> byte =
        c == common::kNotUtf8 ? std::nullopt : common::UnicodeToCp437(c);
    // Control bytes are refused even where the code page has a character for them, because Check
    // rejects a text line that holds one.
    if (byte && *byte >= 32 && *byte != 127) {
      line += static_cast<char>(*byte);
    } else if (c == common::kNotUtf8 || common::CharacterWidth(c) != 0) {
      line += '?';
    }
  }
  return line;
}

bool SessionTextFitsRecord(const ReadingRecord& reading) {
  for (int i = 1; i <= kSessionRecordLines; ++i) {
    const std::string& line = reading.SessionText[i];
    // A replaced or dropped character makes the round trip differ from the original, while a '?'
    // the user typed comes back unchanged and passes.
    if (common::Cp437ToUtf8(SessionLineOf(line)) != line) return false;
  }
  return true;
}

SessionRecord SessionRecordOf(const ReadingRecord& reading) {
  SessionRecord record;
  for (int i = 0; i < kSessionRecordLines; ++i) {
    record.Lines[i] = SessionLineOf(reading.SessionText[i + 1]);
  }
  record.ReceivedLines = reading.ReceivedLines;
  record.ResultingLines = reading.ResultingLines;
  record.NextSessionLine = reading.NextSessionLine;
  record.ReceivedHexagram = reading.ReceivedHexagram;
  record.ResultingHexagram = reading.ResultingHexagram;
  return record;
}

// Only the session fields are overwritten. SessionText[0], LineWeight, the flags, the view and the
// loaded texts keep their former values, so the caller has to bring them into line.
void ApplySessionRecord(const SessionRecord& record, ReadingRecord& reading) {
  for (int i = 0; i < kSessionRecordLines; ++i) {
    reading.SessionText[i + 1] = common::Cp437ToUtf8(record.Lines[i]);
  }
  reading.ReceivedLines = record.ReceivedLines;
  reading.ResultingLines = record.ResultingLines;
  reading.NextSessionLine = record.NextSessionLine;
  reading.ReceivedHexagram = record.ReceivedHexagram;
  reading.ResultingHexagram = record.ResultingHexagram;
}

std::string EncodeSessionRecord(const SessionRecord& record) {
  std::string bytes(kSessionRecordSize, '\0');
  for (int i = 0; i < kSessionRecordLines; ++i) {
    const std::string& line = record.Lines[i];
    // One byte is one character in code page 437, so the cut cannot split a character. A line of
    // 80 is stored with length 75, which keeps it out of the next line's length byte.
    const std::size_t length = line.size() < kSessionLineMax ? line.size() : kSessionLineMax;
    const std::size_t at = static_cast<std::size_t>(i) * kSessionLineSize;
    bytes[at] = static_cast<char>(length);
    line.copy(&bytes[at + 1], length);
  }
  for (int k = 0; k < 6; ++k) {
    bytes[kRecordReceivedLines + k] = static_cast<char>(record.ReceivedLines[k]);
    bytes[kRecordResultingLines + k] = static_cast<char>(record.ResultingLines[k]);
  }
  bytes[kRecordNextSessionLine] = static_cast<char>(record.NextSessionLine);
  bytes[kRecordReceivedHexagram] = static_cast<char>(record.ReceivedHexagram);
  bytes[kRecordResultingHexagram] = static_cast<char>(record.ResultingHexagram);
  return bytes;
}

namespace {

// Unsigned, since a plain char may be signed: a byte of 200 would then read as -56 and slip past
// the upper limits in Check.
std::uint8_t Byte(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]);
}

// Whether the bytes are a record, and if not, why not.
common::StatusOf<SessionRecordFault> Check(std::string_view bytes) {
  // The size comes first because the later reads use fixed offsets with no bounds check.
  if (bytes.size() != kSessionRecordSize) return SessionRecordFault::kWrongSize;
  for (int i = 0; i < kSessionRecordLines; ++i) {
    // Tested before the text is scanned below, where a longer length would run into the next line.
    if (Byte(bytes, static_cast<std::size_t>(i) * kSessionLineSize) > kSessionLineMax) {
      return SessionRecordFault::kLineLength;
    }
  }
  for (int k = 0; k < 6; ++k) {
    if (Byte(bytes, kRecordReceivedLines + k) > 3) return SessionRecordFault::kReceivedLineCode;
    const std::uint8_t resulting = Byte(bytes, kRecordResultingLines + k);
    if (resulting != 1 && resulting != 2) return SessionRecordFault::kResultingLineCode;
  }
  const std::uint8_t next = Byte(bytes, kRecordNextSessionLine);
  if (next < 1 || next > kSessionRecordLines + 1) return SessionRecordFault::kNextSessionLine;
  for (std::size_t at : {kRecordReceivedHexagram, kRecordResultingHexagram}) {
    const std::uint8_t index = Byte(bytes, at);
    if (index < 1 || index > kHexagramCount) return SessionRecordFault::kHexagramIndex;
  }
  // The lines as a cast, a typed hexagram or an examination by number leave them: a six (0)
  // and a seven (1) become yang (1), an eight (2) and a nine (3) yin (2); an index is 1 plus
  // 2^(k-1) for each yang line k, counted from the bottom.
  int received = 1;
  int resulting = 1;
  for (int k = 0; k < 6; ++k) {
    // With received codes 0,2,2,2,2,2 the bottom six changes to yang, so the resulting codes must
    // be 1,2,2,2,2,2, the received index 1 and the resulting index 2.
    const std::uint8_t code = Byte(bytes, kRecordReceivedLines + k);
    const std::uint8_t changed = code == 0 || code == 1 ? 1 : 2;
    if (Byte(bytes, kRecordResultingLines + k) != changed) return SessionRecordFault::kChangedLine;
    if (code == 1 || code == 3) received += 1 << k;
    if (changed == 1) resulting += 1 << k;
  }
  if (Byte(bytes, kRecordReceivedHexagram) != received ||
      Byte(bytes, kRecordResultingHexagram) != resulting) {
    return SessionRecordFault::kIndexOfLines;
  }
  for (int i = 0; i < kSessionRecordLines; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * kSessionLineSize;
    // Starts at 1 to skip the length byte and stops at the line's length; the bytes behind it are
    // not examined.
    for (std::size_t j = 1; j <= Byte(bytes, at); ++j) {
      const std::uint8_t c = Byte(bytes, at + j);
      if (c < 32 || c == 127) return SessionRecordFault::kTextControlByte;
    }
  }
  return common::Ok();
}

}  // namespace

common::Result<SessionRecord, SessionRecordFault> DecodeSessionRecord(std::string_view bytes) {
  // The copying below relies on this check and tests nothing itself.
  if (const common::StatusOf<SessionRecordFault> checked = Check(bytes); !checked) {
    return checked.error();
  }
  SessionRecord record;
  for (int i = 0; i < kSessionRecordLines; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * kSessionLineSize;
    // The length is at most 75 here, so the copy stays inside this line's 76 bytes.
    record.Lines[i] = std::string(bytes.substr(at + 1, Byte(bytes, at)));
  }
  for (int k = 0; k < 6; ++k) {
    record.ReceivedLines[k] = Byte(bytes, kRecordReceivedLines + k);
    record.ResultingLines[k] = Byte(bytes, kRecordResultingLines + k);
  }
  record.NextSessionLine = Byte(bytes, kRecordNextSessionLine);
  record.ReceivedHexagram = Byte(bytes, kRecordReceivedHexagram);
  record.ResultingHexagram = Byte(bytes, kRecordResultingHexagram);
  return record;
}

}  // namespace changes
