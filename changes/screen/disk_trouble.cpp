#include "screen/disk_trouble.h"

#include <cstring>
#include <utility>

#include "common/typed_text.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace changes {

FileTrouble SystemTrouble(std::string file, int error) {
  return {std::move(file), std::strerror(error)};
}

FileTrouble TroubleOf(const common::SystemError& error) {
  return {error.subject, error.Reason()};
}

DiskTrouble CheckDiskTrouble(Console& con, const common::StatusOf<FileTrouble>& attempt) {
  if (attempt) return DiskTrouble::kNone;
  const FileTrouble* trouble = &attempt.error();
  // The file and the reason from column 10 to the window's right edge: a file name too long
  // for it loses its start, shown as "...", so that the reason stays whole.
  const int room = con.WindowWidth() - 9;
  std::string named = trouble->file + ": " + trouble->reason;
  if (room > 0 && common::TextWidth(named) > static_cast<std::size_t>(room)) {
    const std::size_t tail = common::TextWidth(trouble->reason) + 2;
    const std::size_t keep = static_cast<std::size_t>(room) > tail + 3 ? room - tail - 3 : 0;
    named = keep > 0 ? "..." + std::string(common::LastColumns(trouble->file, keep)) + ": " +
                           trouble->reason
                     : std::string(common::FirstColumns(named, static_cast<std::size_t>(room)));
  }
  const std::uint8_t attr = con.TextAttr();  // the dialogue's colours, also when it asks again
  char32_t answer;
  do {
    con.SetTextAttr(attr);
    con.ClearWindow();
    con.SetTextColour(kRed);
    if (room > 0) {
      con.GotoXY(10, 3);
      con.WriteText(named);
    }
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
