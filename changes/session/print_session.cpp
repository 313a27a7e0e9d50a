/*
 * Builds a page of text from the reading record and, if the user agrees, hands it to the printer
 * as one complete job. The prompts run in order: question, top-of-page reminder with a pause, then
 * the printing notice. Without session text, or on an answer of N, it returns before any page is
 * built.
 */
#include "session/print_session.h"

#include "common/cp437.h"
#include "common/typed_text.h"
#include "model/hexagram_tables.h"
#include "screen/console.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace changes {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFormFeed = '\x0C';
constexpr int kFigureWidth = 20;

std::string Solid() { return std::string(kFigureWidth, static_cast<char>(kFullBlock)); }
std::string Broken() {
  // 9 blocks, 2 blanks and 9 blocks make 20, the same width as a solid line.
  const std::string half(9, static_cast<char>(kFullBlock));
  return half + "  " + half;
}

// Received figure on the left, resulting figure on the right.
std::string FigureRow(LineCode code) {
  // Code 1 is solid in both figures and 2 broken in both; 0 goes from broken to solid and 3 from
  // solid to broken.
  const bool leftSolid = code == 1 || code == 3;
  const bool rightSolid = code == 0 || code == 1;
  return std::string(7, ' ') + (leftSolid ? Solid() : Broken()) + std::string(12, ' ') +
         (rightSolid ? Solid() : Broken());
}

}  // namespace

std::string SessionJob(const ReadingRecord& r) {
  std::string page;
  auto line = [&page](std::string_view text) {
    page += text;
    page += kLineEnd;
  };
  line("");                                  // 1
  line("");                                  // 2
  line("");                                  // 3
  line(r.SessionText[0] + " - - ");          // 4
  line("");                                  // 5
  // Index 5 is printed first and index 0 last, so the figure's first line stands at the bottom.
  for (int k = 6; k >= 1; --k) {             // 6 to 17
    line("");
    // Converted only after the padding is done: until then one byte is one column, while a block
    // in UTF-8 takes three bytes.
    line(common::Cp437ToUtf8(FigureRow(r.ReceivedLines[k - 1])));
  }
  line("");  // 18
  // The figures fill columns 8 to 27 and 40 to 59; two-digit numbers land on 17 and 49, the middle
  // of each. A one-digit left number moves the right one a column left.
  line(std::string(16, ' ') + std::to_string(KingWenNumberOf(r.ReceivedHexagram)) +
       std::string(30, ' ') + std::to_string(KingWenNumberOf(r.ResultingHexagram)));  // 19
  line("");                                                                           // 20
  line("");                                                                           // 21
  line("");                                                                           // 22
  for (int i = 1; i <= 20; ++i) line("    " + r.SessionText[i]);                      // 23 to 42
  page += kFormFeed;
  return page;
}

void PrintSession(Console& con, ReadingRecord& reading, Printer& printer) {
  if (!reading.SessionTextPresent) return;
  con.SetTextColour(kYellow);
  con.GotoXY(1, 23);
  con.ClearToEndOfRow();
  con.GotoXY(1, 22);
  con.ClearToEndOfRow();
  con.GotoXY(1, 22);
  con.Write("Would you like to make a printed copy now? (Y/N) ");
  if (AskYesNo(con, con.WhereX(), con.WhereY()) != 'Y') return;
  con.GotoXY(6, 23);
  con.SetTextColour(kRed + kBlink);
  con.Write("             Make sure your printer is at Top of Page!");
  PressAnyKey(con);
  con.GotoXY(6, 23);
  con.ClearToEndOfRow();
  con.SetTextColour(kRed);
  con.Write("                       Printing Your File Now");
  // Seen for the whole print: the print command may take a while, and the screen must not go
  // on asking for the key already pressed.
  con.Present();

  const common::Status printed = printer.Print(SessionJob(reading));
  if (printed) return;
  con.GotoXY(6, 23);
  con.ClearToEndOfRow();
  con.Write("                       Your File was not printed");
  con.GotoXY(6, 24);
  con.ClearToEndOfRow();
  // From column 6, 75 columns end at column 80, so a long reason does not wrap.
  con.WriteText(common::FirstColumns(printed.error().Reason(), 75));
  PressAnyKey(con);
}

}  // namespace changes
