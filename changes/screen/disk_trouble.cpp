#include "screen/disk_trouble.h"

#include "screen/console.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace changes {

DiskTrouble CheckDiskTrouble(Console& con, bool succeeded) {
  if (succeeded) return DiskTrouble::kNone;
  con.ClearWindow();
  char answer;
  do {
    con.SetTextColour(kRed);
    con.GotoXY(10, 4);
    con.Write("I'm having Disk I/O trouble --");
    con.GotoXY(10, 5);
    con.Write("Either fix the problem and enter G");
    con.GotoXY(10, 6);
    con.Write("or enter Q to give up");
    con.SetTextColour(kYellow);
    con.Write(" (G/Q): ");
    answer = ReadFirstChar(con);
  } while (answer != 'G' && answer != 'Q' && answer != 'g' && answer != 'q');
  return answer == 'G' || answer == 'g' ? DiskTrouble::kTryAgain : DiskTrouble::kGivenUp;
}

}  // namespace changes
