#include "reference/trigrams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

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

// A trigram as the hexagram tables give its lines: bottom line first, true for yang.
using Trigram = std::array<bool, 3>;

// The figure of a trigram line as the panels and the first table page draw it.
std::string Figure(bool yang) {
  return yang ? std::string(7, '\xDC') : std::string(3, '\xDC') + " " + std::string(3, '\xDC');
}

// The hexagram whose two trigrams are both `t`, found in the hexagram tables by its lines.
KingWenNumber Doubled(const Trigram& t) {
  for (int n = 1; n <= kHexagramCount; ++n) {
    const HexagramLines lines = KingWenLines(static_cast<KingWenNumber>(n));
    bool same = true;
    for (int k = 0; k < 3; ++k)
      same = same && (lines[k] == 1) == t[k] && (lines[k + 3] == 1) == t[k];
    if (same) return static_cast<KingWenNumber>(n);
  }
  return 0;
}

// A trigram's name as the hexagram tables spell the doubled hexagram's: upper case, without
// blanks; the screens' e with circumflex counts as E.
std::string NameKey(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == ' ') continue;
    if (c == '\x88') c = 'E';
    key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return key;
}

std::string ChineseNameOfDoubled(const Trigram& t) {
  return NameKey(HexagramChineseName(HexagramIndexOf(Doubled(t))));
}

// The parts of a row that stand apart by two blanks or more.
std::vector<std::string> Columns(const std::string& row) {
  std::vector<std::string> parts;
  std::string part;
  int blanks = 0;
  for (char c : row + "  ") {
    if (c == ' ') {
      ++blanks;
      continue;
    }
    if (blanks >= 2 && !part.empty()) {
      parts.push_back(part);
      part.clear();
    } else if (blanks == 1 && !part.empty()) {
      part += ' ';
    }
    blanks = 0;
    part += c;
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The family member a trigram stands for, by the rule of its lines: three yang the father,
// three yin the mother; a son has one yang line, a daughter one yin line, eldest at the bottom,
// middle in the middle, youngest at the top.
std::string Family(const Trigram& t) {
  const int yang = t[0] + t[1] + t[2];
  if (yang == 3) return "Father";
  if (yang == 0) return "Mother";
  const bool son = yang == 1;
  const int odd = t[0] == son ? 0 : t[1] == son ? 1 : 2;
  static const char* const kOrder[] = {"Eldest", "Middle", "Youngest"};
  return std::string(kOrder[odd]) + (son ? " Son" : " Daughter");
}

TEST_F(TrigramScreens, ThePanelsOfEveryHexagramShowItsTrigramsAsTheHexagramTablesHaveThem) {
  for (int n = 1; n <= kHexagramCount; ++n) {
    SCOPED_TRACE("King Wen " + std::to_string(n));
    HeadlessConsole fresh;
    Console& con = fresh.con;
    ReadingRecord& r = reading;
    r.ReceivedHexagram = HexagramIndexOf(static_cast<KingWenNumber>(n));
    r.JudgmentLoadedFor = LoadedFor::Received;
    r.CurrentView = 1;
    EXPECT_THROW(ShowTrigramPanels(con, reading),
                 HeadlessBackend::ScriptEnded);  // seen at the pause
    const HexagramLines lines = KingWenLines(static_cast<KingWenNumber>(n));
    for (int box = 0; box < 2; ++box) {  // the upper trigram on the left, the lower on the right
      const int left = box == 0 ? 5 : 57;
      const int bottom = box == 0 ? 3 : 0;
      Trigram t{};
      for (int k = 0; k < 3; ++k) t[k] = lines[bottom + k] == 1;
      // The top line first, on rows 4 to 6.
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(fresh.Text(left + 4, 4 + k, 7), Figure(t[2 - k])) << "box " << box;
      }
      EXPECT_EQ(NameKey(fresh.Text(left, 3, 17)), ChineseNameOfDoubled(t)) << "box " << box;
      EXPECT_EQ(NameKey(fresh.Text(left, 9, 17)), NameKey(Family(t))) << "box " << box;
    }
  }
}

TEST_F(TrigramScreens, TheFirstTablePageShowsEachTrigramAsTheHexagramTablesHaveIt) {
  EXPECT_THROW(ShowTrigramTables(con), HeadlessBackend::ScriptEnded);  // seen at the first pause
  const std::vector<std::string> names = Columns(screen.Row(1));
  const std::vector<std::string> natures = Columns(screen.Row(5));
  std::vector<std::vector<std::string>> figures;
  for (int row = 2; row <= 4; ++row) figures.push_back(Columns(screen.Row(row)));
  ASSERT_EQ(names.size(), 8u);
  ASSERT_EQ(natures.size(), 8u);
  std::vector<Trigram> seen;
  for (int j = 0; j < 8; ++j) {
    SCOPED_TRACE(names[j]);
    Trigram t{};
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(figures[k].size(), 8u);
      const std::string& figure = figures[2 - k][static_cast<std::size_t>(j)];
      EXPECT_TRUE(figure == Figure(true) || figure == Figure(false)) << figure;
      t[k] = figure == Figure(true);
    }
    EXPECT_EQ(NameKey(names[j]), ChineseNameOfDoubled(t));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), t), 0) << "each trigram once";
    seen.push_back(t);
    // The family of the column stands in its box, the nature agrees with the trigram's panel.
    const int column = 4 + 9 * j;
    std::string family = screen.Text(column, 7, 8) + " " + screen.Text(column, 8, 8);
    EXPECT_EQ(NameKey(family), NameKey(Family(t)));
    const int number = 1 + t[0] + 2 * t[1] + 4 * t[2];
    EXPECT_EQ(natures[static_cast<std::size_t>(j)],
              Columns(std::string(TrigramPanels[number - 1][4]))[0]);
  }
}

TEST_F(TrigramScreens, BothTablePagesCellByCell) {
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    HeadlessConsole fresh;  // each page is looked at while it waits for its key
    Console& con = fresh.con;
    if (page == 2) fresh.keys.AddKey(' ');
    EXPECT_THROW(ShowTrigramTables(con), HeadlessBackend::ScriptEnded);
    const auto& lines = page == 1 ? TrigramTablePage1 : TrigramTablePage2;
    const int column = page == 1 ? 3 : 1;
    testing::ExpectedScreen want;
    for (int row = 1; row <= 25; ++row) want.Fill(row, 0x0F);
    for (int i = 1; i <= 22; ++i) want.Put(column, i, lines[i - 1], 0x0F);
    want.Put(24, 25, "Press any key to continue", 0x0F);
    EXPECT_EQ(want.Differences(con), "") << fresh.Dump();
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
    Console& con = fresh.con;
    ReadingRecord& r = reading;
    r.ReceivedHexagram = static_cast<HexagramIndex>(c.received);
    r.ResultingHexagram = static_cast<HexagramIndex>(c.resulting);
    r.JudgmentLoadedFor = c.judgment;
    r.CurrentView = c.judgment == LoadedFor::Received ? 1 : 3;
    EXPECT_THROW(ShowTrigramPanels(con, reading),
                 HeadlessBackend::ScriptEnded);  // seen at the pause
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
  reading.JudgmentLoadedFor = LoadedFor::Received;
  con.SetTextColour(kYellow);
  screen.keys.Type("n\r7\r6\r7\r8\r9\r8\r7\r");
  EnterHexagramLines(con, reading);
  RunReadingOptions(con, reading, printer);
  const ScreenFrame hexagram = con.Frame();
  screen.keys.Type("6\r");
  screen.keys.AddKey(' ', 1);
  screen.keys.AddKey('7', 1);
  screen.keys.Type("\r");
  RunReadingOptions(con, reading, printer);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  // Every cell as before; the pause leaves row 25 blank in white, as every pause does.
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const Cell got = con.CellAt(col, row), want = hexagram.At(col, row);
      EXPECT_EQ(got.ch, want.ch) << col << "," << row;
      if (row < 25) {
        EXPECT_EQ(got.attr, want.attr) << col << "," << row;
      }
    }
  }

  // On a line-text screen the option does nothing: no pause, nothing drawn.
  screen.keys.Type("2\r7\r");
  RunReadingOptions(con, reading, printer);
  const ScreenFrame page = con.Frame();
  screen.keys.Type("6\r7\r");
  RunReadingOptions(con, reading, printer);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_EQ(con.Frame().cells, page.cells);
}

}  // namespace
}  // namespace changes
