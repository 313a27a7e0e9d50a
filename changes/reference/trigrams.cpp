/*
 * Shows trigram texts either as full pages or as two framed panels over a reading. For the panels
 * the band beneath is saved first, both are drawn, and a key press brings the band back. Which
 * trigrams appear follows from the reading's hexagram number, split into an upper and a lower
 * part.
 */
#include "reference/trigrams.h"

#include "model/reading_record.h"
#include "reference/trigram_tables.h"
#include "screen/console.h"
#include "screen/display.h"

namespace changes {
namespace {

void ShowTablePage(Console& con, const std::array<std::string_view, kTrigramTableLines>& page,
                   int column) {
  con.SetTextColour(kWhite);
  con.ClearWindow();
  for (int i = 1; i <= kTrigramTableLines; ++i) {
    con.GotoXY(column, i);
    con.Write(page[i - 1]);
  }
  PressAnyKey(con);
}

// The band under both panels: columns 2 to 75, rows 2 to 17.
constexpr int kBandColumn = 2, kBandTop = 2, kBandWidth = 74, kBandHeight = 16;
// The panel of the upper trigram on the left, of the lower on the right.
constexpr FrameRect kUpperPanel{2, 2, 22, 17};
constexpr FrameRect kLowerPanel{54, 2, 74, 17};

}  // namespace

void ShowTrigramTables(Console& con) {
  ShowTablePage(con, TrigramTablePage1, 3);
  ShowTablePage(con, TrigramTablePage2, 1);
}

void ShowTrigramPanels(Console& con, ReadingRecord& reading) {
  if (reading.CurrentView == 2 || reading.CurrentView == 4) return;
  SaveRect(con, kBandColumn, kBandTop, kBandWidth, kBandHeight);
  DrawFrame(con, kUpperPanel, true);
  WriteTrigramPanel(con, reading, 1, kUpperPanel);
  DrawFrame(con, kLowerPanel, true);
  WriteTrigramPanel(con, reading, 2, kLowerPanel);
  PressAnyKey(con);
  RestoreRect(con, kBandColumn, kBandTop, kBandWidth, kBandHeight);
}

void WriteTrigramPanel(Console& con, ReadingRecord& reading, int which, const FrameRect& box) {
  // Any state other than Received, None included, selects the resulting hexagram.
  const int h = reading.JudgmentLoadedFor == LoadedFor::Received ? reading.ReceivedHexagram
                                                                 : reading.ResultingHexagram;
  // A number out of range would index outside the panel table, so the frame is left without text.
  if (h < 1 || h > kHexagramCount) return;
  // Upper trigrams change every eight numbers: h = 20 gives 19 / 8 + 1 = 3 above and 19 % 8 + 1 =
  // 4 below.
  const int trigram = which == 1 ? (h - 1) / 8 + 1 : (h - 1) % 8 + 1;
  for (int q = 1; q <= kTrigramPanelLines; ++q) {
    con.GotoXY(box.left + 3, box.top + q);
    con.Write(TrigramPanels[trigram - 1][q - 1]);
  }
}

}  // namespace changes
