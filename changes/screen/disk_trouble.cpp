#include "screen/disk_trouble.h"

#include "screen/console.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace changes {

DiskTrouble CheckDiskTrouble(bool succeeded) {
  if (succeeded) return DiskTrouble::kNone;
  ClearWindow();
  char answer;
  do {
    SetTextColour(kRed);
    GotoXY(10, 4);
    WriteText("I'm having Disk I/O trouble --");
    GotoXY(10, 5);
    WriteText("Either fix the problem and enter G");
    GotoXY(10, 6);
    WriteText("or enter Q to give up");
    SetTextColour(kYellow);
    WriteText(" (G/Q): ");
    answer = ReadFirstChar();
  } while (answer != 'G' && answer != 'Q' && answer != 'g' && answer != 'q');
  return answer == 'G' || answer == 'g' ? DiskTrouble::kTryAgain : DiskTrouble::kGivenUp;
}

}  // namespace changes
