#include "consult/cast.h"

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "consult/reading_screens.h"
#include "model/reading_record.h"
#include "screen/console.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace changes {
namespace {

// A key's place here, counted from 1, enters the line code, so the order matters; the 36 places
// give each remainder modulo 4 nine times. The key test in CastHexagram must accept just these
// characters.
constexpr std::string_view kCastKeys = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kLineColumn = 25;
constexpr int kPromptColumn = 6;
// The row under the prompt: nothing stands on it from the clear before the cast until the
// judgment, which leaves it alone too.
constexpr int kMethodRow = 3;

// What row 3 says while a drawing method casts; the keys method says nothing there.
std::string_view MethodLine(CastMethod method) {
  switch (method) {
    case CastMethod::kCoins:
      return "Three coins are tossed at each key press.";
    case CastMethod::kYarrow:
      return "The yarrow stalks are counted at each key press.";
    case CastMethod::kKeys:
      break;
  }
  return {};
}

// Whether a typed line ends in a question mark, which ends the question: '?', the full-width one
// of Chinese and Japanese, Arabic's (also Persian's and Urdu's) and Greek's.
bool EndsInQuestionMark(std::string_view line) {
  for (std::string_view mark : {"?", "\uFF1F", "\u061F", "\u037E"}) {
    if (line.ends_with(mark)) return true;
  }
  return false;
}

// Row of line i (1 = bottom): 14, 12, ... 4.
int LineRow(int line) { return 16 - 2 * line; }

// Wraps an integer into 16 bits, as the count and the sum of the cast do.
std::int16_t Wrap16(long v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

// Both indexes count from 1: six yin lines add nothing and leave 1, six yang lines add 63 and
// reach 64.
void StartLines(Console& con, ReadingRecord& reading) {
  reading.ReceivedHexagram = 1;
  reading.ResultingHexagram = 1;
  reading.LineWeight = 1;
  AskToRecord(con, reading);
  reading.ReadingRecalled = false;
}

}  // namespace

void AskToRecord(Console& con, ReadingRecord& reading) {
  con.GotoXY(4, 24);
  con.ClearToEndOfRow();
  con.Write("Do you wish to record this session? (Y/N) ");
  if (AskYesNo(con, con.WhereX(), con.WhereY()) == 'Y') {
    reading.RecordingSession = true;
    reading.SessionTextPresent = true;
    EnterQuestion(con, reading);
  } else {
    reading.RecordingSession = false;
  }
  con.ClearWindow();
}

void EnterQuestion(Console& con, ReadingRecord& reading) {
  con.SetTextColour(kYellow);
  con.ClearWindow();
  for (int i = 1; i < kSessionTextLines; ++i) reading.SessionText[i] = BlankLine;
  reading.QuestionComplete = false;
  int i = 1;
  con.GotoXY(10, 1);
  con.Write("Please enter your question now.");
  con.NewLine();
  while (!reading.QuestionComplete) {
    con.SetTextColour(kWhite);
    con.Write(std::to_string(i) + ":");
    const std::string line = ReadLineInput(con, static_cast<int>(kSessionLineMax));
    if (EndsInQuestionMark(line)) reading.QuestionComplete = true;
    if (line.empty()) {
      reading.QuestionComplete = true;
    } else {
      reading.SessionText[i] = line;
      ++i;
      if (i > 4) reading.QuestionComplete = true;
    }
    reading.NextSessionLine = static_cast<std::uint8_t>(i + 1);
  }
}

long WaitCount(std::chrono::nanoseconds waited) {
  const auto ns = static_cast<std::uint64_t>(waited.count() < 0 ? 0 : waited.count());
  std::uint64_t folded = ns;
  // 1024 ns gives 1024 ^ 1 = 1025, so the coarse part reaches the low bits that decide the line.
  // The mask below keeps 31 bits, so the result is never negative.
  for (int shift = 10; shift < 64; shift += 10) folded ^= ns >> shift;
  return static_cast<long>(folded & 0x7FFFFFFF);
}

LineCode CastLineCode(char key, long polls) {
  const auto position = static_cast<long>(kCastKeys.find(key)) + 1;
  // Key 'a' (position 1) after a count of 5 gives 6, and 6 % 4 is code 2, an 8. A count of 40000
  // wraps to -25536; with 'a' that is -25535, negated to 25535, code 3.
  std::int16_t v = Wrap16(position + Wrap16(polls));
  if (v < 0) v = Wrap16(-static_cast<long>(v));  // -32768 stays -32768
  return static_cast<LineCode>(v % 4);           // v is positive here or -32768, a multiple of 4
}

common::Status CastHexagram(Console& con, ReadingRecord& reading, const CastSettings& settings) {
  const bool drawn = settings.method != CastMethod::kKeys;
  if (drawn && settings.random == nullptr) {
    throw std::invalid_argument("coins and yarrow need a random source");
  }
  StartLines(con, reading);
  con.SetTextColour(kYellow);
  con.GotoXY(kPromptColumn, 2);
  con.ClearToEndOfRow();
  con.Write("Press a letter or number to select a Line in your Hexagram");
  // Put back once the method line has served, so that the hexagram screen is the same
  // whichever way it was cast.
  const SavedRow methodRow(con, kMethodRow);
  if (drawn) {
    con.GotoXY(kPromptColumn, kMethodRow);
    con.Write(MethodLine(settings.method));
  }
  SetCursor(con, false);
  for (int i = 1; i <= 6; ++i) {
    if (i > 1) reading.LineWeight = static_cast<std::uint8_t>(reading.LineWeight * 2);
    // The program sleeps until a key comes; how long it waited is the chance of the line.
    const std::chrono::nanoseconds start = con.Now();
    Key key;
    do {
      key = WaitForPlainKey(con);
    } while (!((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')));
    const long count = WaitCount(con.Now() - start);
    LineCode code = 0;
    if (drawn) {
      const common::Result<LineCode> line = DrawLineCode(settings.method, *settings.random);
      if (!line) return line.error();
      code = line.value();
    } else {
      code = CastLineCode(static_cast<char>(key), count);
    }
    SetCastLine(con, reading, code, LineRow(i), i);
  }
  if (drawn) methodRow.Restore();
  ShowJudgment(con, reading, reading.ReceivedHexagram);
  SetCursor(con, true);
  return common::Ok();
}

void EnterHexagramLines(Console& con, ReadingRecord& reading) {
  StartLines(con, reading);
  for (int i = 1; i <= 6; ++i) {
    if (i > 1) reading.LineWeight = static_cast<std::uint8_t>(reading.LineWeight * 2);
    con.SetTextColour(kYellow);
    char32_t answer;
    do {
      con.GotoXY(8, 2);
      con.ClearToEndOfRow();
      con.Write("Enter the Line number (6,7,8,9): ");
      // A long answer runs on into rows 3 and 4 (the top line is drawn on row 4 after the
      // last answer): nothing of it stays.
      const SavedRow below[] = {SavedRow(con, 3), SavedRow(con, 4)};
      answer = ReadFirstChar(con);
      for (const SavedRow& row : below) row.Restore();
    } while (answer < '6' || answer > '9');
    SetCastLine(con, reading, static_cast<LineCode>(answer - '6'), LineRow(i), i);
  }
  ShowJudgment(con, reading, reading.ReceivedHexagram);
}

void SetCastLine(Console& con, ReadingRecord& reading, LineCode code, int row, int line) {
  reading.ReceivedLines[line - 1] = code;
  reading.ResultingLines[line - 1] = (code == 0 || code == 1) ? 1 : 2;
  if (code == 1 || code == 3)
    reading.ReceivedHexagram =
        static_cast<HexagramIndex>(reading.ReceivedHexagram + reading.LineWeight);
  if (code == 0 || code == 1)
    reading.ResultingHexagram =
        static_cast<HexagramIndex>(reading.ResultingHexagram + reading.LineWeight);
  con.GotoXY(kLineColumn, row);
  DrawHexagramLine(con, code);
}

void DrawHexagramLine(Console& con, LineCode code) {
  if (code > 3) return;
  const bool broken = code == 0 || code == 2;
  const bool changing = code == 0 || code == 3;
  con.SetTextColour(changing ? kYellow : kLightGray);
  std::string glyph;
  if (broken) {
    glyph = std::string(12, static_cast<char>(kFullBlock)) + "   " +
            std::string(12, static_cast<char>(kFullBlock));
  } else {
    glyph = std::string(27, static_cast<char>(kFullBlock));
  }
  con.Write(glyph);
  // Without colour a changing line looks as the others do: beside it, its traditional mark.
  if (changing && !con.Backend().ShowsColour()) con.WriteText(ChangingLineMark(code));
}

std::string_view ChangingLineMark(LineCode code) {
  if (code == 0) return " \u00D7";  // a six: x
  if (code == 3) return " \u25CB";  // a nine: o
  return {};
}

}  // namespace changes
