/*
 * Composes the summary lines in code page 437, where a byte is a character, and converts them to
 * UTF-8 only when they are stored in the session text. Padding and cutting by byte count rely on
 * that order.
 */
#include "session/reading_summary.h"

#include <cstdio>

#include "common/cp437.h"
#include "model/reading_record.h"

namespace changes {
namespace {

constexpr std::size_t kChangingListWidth = 24;
constexpr int kLastTextLine = 20;

std::string Number3(int n) {
  char text[16];  // room for any int, so the formatting can never be cut
  std::snprintf(text, sizeof text, "%3d", n);
  return text;
}

std::string HexagramLabel(HexagramIndex b) {
  return Number3(KingWenNumberOf(b)) + " " + std::string(HexagramChineseName(b)) +
         std::string(HexagramEnglishName(b));
}

std::string Cut(std::string line) {
  if (line.size() > kSessionLineMax) line.resize(kSessionLineMax);
  return line;
}

}  // namespace

std::string ChangingLineList(const HexagramLines& receivedLines) {
  std::string list(kChangingListWidth, ' ');
  for (int k = 1; k <= 6; ++k) {
    const LineCode code = receivedLines[k - 1];
    if (code == 0 || code == 3) {
      list = Number3(k) + "," + list;
      list.resize(kChangingListWidth);
    }
  }
  return list;
}

std::array<std::string, 3> ReadingSummaryLines(const HexagramLines& receivedLines,
                                               HexagramIndex received, HexagramIndex resulting) {
  return {Cut("    The Hexagram received:  " + HexagramLabel(received)),
          Cut("    with Changing Lines     " + ChangingLineList(receivedLines)),
          Cut("    which led to Hexagram   " + HexagramLabel(resulting))};
}

void AppendReadingSummary(ReadingRecord& reading) {
  if (reading.ReadingRecalled) return;
  const std::array<std::string, 3> lines = ReadingSummaryLines(
      reading.ReceivedLines, reading.ReceivedHexagram, reading.ResultingHexagram);
  for (int k = 0; k < 3; ++k) {
    const int at = reading.NextSessionLine + k;
    // Index 0 holds the session's name, so the summary must not touch it.
    if (at >= 1 && at <= kLastTextLine) reading.SessionText[at] = common::Cp437ToUtf8(lines[k]);
  }
  const int next = reading.NextSessionLine + 4;
  reading.NextSessionLine =
      static_cast<std::uint8_t>(next > kLastTextLine + 1 ? kLastTextLine + 1 : next);
}

}  // namespace changes
