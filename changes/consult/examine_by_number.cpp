#include "consult/examine_by_number.h"

#include "consult/reading_screens.h"
#include "model/reading_record.h"
#include "reference/hexagram_list.h"
#include "screen/console.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace changes {

void ExamineByNumber() {
  ReadingRecord& r = Reading();
  ClearWindow();
  r.ReadingRecalled = false;
  SetTextColour(kWhite);
  for (int i = 1; i <= kHexagramListLineCount; ++i) {
    GotoXY(1, i);
    WriteText(HexagramListLines[i - 1]);
  }
  SetTextColour(kYellow);
  GotoXY(20, 24);
  ClearToEndOfRow();
  WriteText("What Number do you wish to see? ");
  const auto n = static_cast<KingWenNumber>(ChooseNumber(53, 24, 64));
  const HexagramIndex b = HexagramIndexOf(n);
  r.ReceivedHexagram = b;
  r.ResultingHexagram = b;
  r.ReceivedLines = KingWenLines(n);
  r.ResultingLines = KingWenLines(n);
  ShowHexagramScreen(r.ReceivedLines, b);
}

}  // namespace changes
