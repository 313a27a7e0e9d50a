// The consultation state: one record for the whole run, made where the run starts and handed
// down to the cast, the examination by number, the reading screens, the reference screens
// that show it and the session record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/hexagram_tables.h"

namespace changes {

// Whose text a buffer holds.
enum class LoadedFor : std::uint8_t { None, Received, Resulting };

inline constexpr int kSessionTextLines = 21;        // lines 0 to 20; line 0 is an input buffer
inline constexpr std::size_t kSessionLineMax = 75;  // columns of one session line
inline constexpr int kJudgmentLines = 5;
inline constexpr int kPageLines = 18;
inline constexpr std::size_t kRecordLineMax = 78;  // characters of one stored text line

// Session text lines are reset to this: 75 blanks.
inline const std::string BlankLine(kSessionLineMax, ' ');

struct ReadingRecord {
  HexagramIndex ReceivedHexagram = 0;
  HexagramIndex ResultingHexagram = 0;
  HexagramLines ReceivedLines{};   // element 0 = line 1 (bottom)
  HexagramLines ResultingLines{};  // codes 1 and 2 only
  std::uint8_t LineWeight = 0;

  // Each line as typed, in UTF-8, at most 75 columns wide on a terminal (the session file keeps
  // them in code page 437: see SessionLineOf).
  std::array<std::string, kSessionTextLines> SessionText{};
  std::uint8_t NextSessionLine = 0;
  bool QuestionComplete = false;
  bool RecordingSession = false;
  bool SessionTextPresent = false;
  bool ReadingPresent = false;
  bool ReadingRecalled = false;

  std::uint8_t CurrentView = 0;  // 1 received, 2 its line texts, 3 resulting, 4 its line texts
  LoadedFor JudgmentLoadedFor = LoadedFor::None;
  LoadedFor LineTextsLoadedFor = LoadedFor::None;
  bool TextAlreadyLoaded = false;

  // The judgment buffer and the page buffer (the page buffer also holds instruction pages).
  std::array<std::string, kJudgmentLines> Judgment{};
  std::array<std::string, kPageLines> Page{};
};

}  // namespace changes
