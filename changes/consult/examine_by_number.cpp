/*
 * Lists the hexagrams, takes a number and builds a reading from it without a cast, then shows it
 * on the hexagram screen.
 */
#include "consult/examine_by_number.h"

#include "consult/reading_screens.h"
#include "model/reading_record.h"
#include "reference/hexagram_list.h"
#include "screen/console.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace changes {

void ExamineByNumber(Console& con, ReadingRecord& reading) {
  con.ClearWindow();
  reading.ReadingRecalled = false;
  con.SetTextColour(kWhite);
  for (int i = 1; i <= kHexagramListLineCount; ++i) {
    con.GotoXY(1, i);
    con.Write(HexagramListLines[i - 1]);
  }
  con.SetTextColour(kYellow);
  con.GotoXY(20, 24);
  con.ClearToEndOfRow();
  con.Write("What Number do you wish to see? ");
  const auto n = static_cast<KingWenNumber>(ChooseNumber(con, 53, 24, 64));
  const HexagramIndex b = HexagramIndexOf(n);
  // Received and resulting get the same index and the same lines, so no line changes between them.
  // The record holds the converted index, not the King Wen number.
  reading.ReceivedHexagram = b;
  reading.ResultingHexagram = b;
  reading.ReceivedLines = KingWenLines(n);
  reading.ResultingLines = KingWenLines(n);
  ShowHexagramScreen(con, reading, reading.ReceivedLines, b);
}

}  // namespace changes
