#include "reference/trigrams.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "consult/cast.h"
#include "consult/reading_screens.h"
#include "model/hexagram_tables.h"
#include "model/reading_record.h"
#include "reference/trigram_tables.h"
#include "screen/console.h"
#include "screen/display.h"
#include "testing/reading_fixture.h"

namespace changes {
namespace {

std::string Padded(std::string_view text, int width) {
  std::string s(text);
  s.resize(static_cast<std::size_t>(width), ' ');
  return s;
}

TEST(TrigramTables, GridOfPageTwoAgreesWithTheKingWenNumbers) {
  // Rows and columns in the order Ch'ien, Tui, Li, Chen, Sun, K'an, Ken, K'un.
  const int order[] = {8, 4, 6, 2, 7, 3, 5, 1};
  for (int row = 0; row < 8; ++row) {
    std::string line(TrigramTablePage2[5 + 2 * row]);
    for (char& c : line) {
      if (c < '0' || c > '9') c = ' ';
    }
    std::istringstream numbers(line);
    for (int col = 0; col < 8; ++col) {
      int shown = 0;
      numbers >> shown;
      const int lower = order[row], upper = order[col];
      EXPECT_EQ(shown,
                KingWenNumberOf(static_cast<HexagramIndex>((lower - 1) + 8 * (upper - 1) + 1)))
          << "row " << row << " column " << col;
    }
  }
}

class TrigramScreens : public testing::ReadingTest {};

TEST_F(TrigramScreens, BothTablePagesCellByCell) {
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    HeadlessConsole fresh;  // each page is looked at while it waits for its key
    if (page == 2) fresh.keys.AddKey(' ');
    EXPECT_THROW(ShowTrigramTables(), HeadlessBackend::ScriptEnded);
    const auto& lines = page == 1 ? TrigramTablePage1 : TrigramTablePage2;
    const int column = page == 1 ? 3 : 1;
    testing::ExpectedScreen want;
    for (int row = 1; row <= 25; ++row) want.Fill(row, 0x0F);
    for (int i = 1; i <= 22; ++i) want.Put(column, i, lines[i - 1], 0x0F);
    want.Put(24, 25, "Press any key to continue", 0x0F);
    EXPECT_EQ(want.Differences(), "") << fresh.Dump();
  }
}

struct PanelCase {
  int received;
  int resulting;
  LoadedFor judgment;
  int left;   // trigram number of the upper trigram
  int right;  // and of the lower
};

TEST_F(TrigramScreens, PanelsShowTheTrigramsOfTheHexagramOnScreen) {
  const PanelCase cases[] = {
      {64, 1, LoadedFor::Received, 8, 8},  // all yang: Ch'ien twice
      {1, 64, LoadedFor::Received, 1, 1},  // all yin: K'un twice
      {8, 1, LoadedFor::Received, 1, 8},   // King Wen 11: earth over heaven
      {57, 1, LoadedFor::Received, 8, 1},  // King Wen 12: heaven over earth
      {1, 8, LoadedFor::Resulting, 1, 8},  // after the resulting hexagram's judgment
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.received);
    HeadlessConsole fresh;
    ReadingRecord& r = Reading();
    r.ReceivedHexagram = static_cast<HexagramIndex>(c.received);
    r.ResultingHexagram = static_cast<HexagramIndex>(c.resulting);
    r.JudgmentLoadedFor = c.judgment;
    r.CurrentView = c.judgment == LoadedFor::Received ? 1 : 3;
    EXPECT_THROW(ShowTrigramPanels(), HeadlessBackend::ScriptEnded);  // seen at the pause
    for (int box = 0; box < 2; ++box) {
      const int left = box == 0 ? 2 : 54;
      EXPECT_EQ(fresh.Char(left, 2), 0xC9);
      EXPECT_EQ(fresh.Char(left + 20, 17), 0xBC);
      EXPECT_EQ(fresh.Attr(left, 2), 0x0E);
      const int trigram = box == 0 ? c.left : c.right;
      for (int q = 1; q <= 14; ++q) {
        EXPECT_EQ(fresh.Text(left + 3, 2 + q, 17), Padded(TrigramPanels[trigram - 1][q - 1], 17))
            << "box " << box << " line " << q;
        EXPECT_EQ(fresh.Attr(left + 3, 2 + q), 0x0F);
      }
    }
    EXPECT_EQ(fresh.Text(24, 25, 25), "Press any key to continue");
  }
}

TEST_F(TrigramScreens, ReadingRestoredAfterPanelsAndUntouchedOnLineTexts) {
  Reading().JudgmentLoadedFor = LoadedFor::Received;
  SetTextColour(kYellow);
  screen.keys.Type("n\r7\r6\r7\r8\r9\r8\r7\r");
  EnterHexagramLines();
  RunReadingOptions(printer);
  const ScreenFrame hexagram = Con().Frame();
  screen.keys.Type("6\r");
  screen.keys.AddKey(' ', 1);
  screen.keys.AddKey('7', 1);
  screen.keys.Type("\r");
  RunReadingOptions(printer);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  // Every cell as before; the pause leaves row 25 blank in white, as every pause does.
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const Cell got = Con().CellAt(col, row), want = hexagram.At(col, row);
      EXPECT_EQ(got.ch, want.ch) << col << "," << row;
      if (row < 25) {
        EXPECT_EQ(got.attr, want.attr) << col << "," << row;
      }
    }
  }

  // On a line-text screen the option does nothing: no pause, nothing drawn.
  screen.keys.Type("2\r7\r");
  RunReadingOptions(printer);
  const ScreenFrame page = Con().Frame();
  screen.keys.Type("6\r7\r");
  RunReadingOptions(printer);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_EQ(Con().Frame().cells, page.cells);
}

}  // namespace
}  // namespace changes
