#include "reference/trigrams.h"

#include "model/reading_record.h"
#include "reference/trigram_tables.h"
#include "screen/console.h"
#include "screen/display.h"

namespace changes {
namespace {

void ShowTablePage(const std::array<std::string_view, kTrigramTableLines>& page, int column) {
  SetTextColour(kWhite);
  ClearWindow();
  for (int i = 1; i <= kTrigramTableLines; ++i) {
    GotoXY(column, i);
    WriteText(page[i - 1]);
  }
  PressAnyKey();
}

// The band under both panels: columns 2 to 75, rows 2 to 17.
constexpr int kBandColumn = 2, kBandTop = 2, kBandWidth = 74, kBandHeight = 16;
// The panel of the upper trigram on the left, of the lower on the right.
constexpr FrameRect kUpperPanel{2, 2, 22, 17};
constexpr FrameRect kLowerPanel{54, 2, 74, 17};

}  // namespace

void ShowTrigramTables() {
  ShowTablePage(TrigramTablePage1, 3);
  ShowTablePage(TrigramTablePage2, 1);
}

void ShowTrigramPanels() {
  const ReadingRecord& r = Reading();
  if (r.CurrentView == 2 || r.CurrentView == 4) return;
  SaveRect(kBandColumn, kBandTop, kBandWidth, kBandHeight);
  DrawFrame(kUpperPanel, true);
  WriteTrigramPanel(1, kUpperPanel);
  DrawFrame(kLowerPanel, true);
  WriteTrigramPanel(2, kLowerPanel);
  PressAnyKey();
  RestoreRect(kBandColumn, kBandTop, kBandWidth, kBandHeight);
}

void WriteTrigramPanel(int which, const FrameRect& box) {
  const ReadingRecord& r = Reading();
  const int h =
      r.JudgmentLoadedFor == LoadedFor::Received ? r.ReceivedHexagram : r.ResultingHexagram;
  if (h < 1 || h > kHexagramCount) return;
  const int trigram = which == 1 ? (h - 1) / 8 + 1 : (h - 1) % 8 + 1;
  for (int q = 1; q <= kTrigramPanelLines; ++q) {
    GotoXY(box.left + 3, box.top + q);
    WriteText(TrigramPanels[trigram - 1][q - 1]);
  }
}

}  // namespace changes
