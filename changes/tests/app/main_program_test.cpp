// The title screen, the main menu and its entries, run on the headless console.
#include "app/main_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/run_changes.h"
#include "model/reading_record.h"
#include "model/record_format.h"
#include "model/session_record.h"
#include "reference/hexagram_list.h"
#include "reference/trigram_tables.h"
#include "screen/console.h"
#include "screen/display.h"
#include "testing/fixed_directory_lister.h"
#include "testing/headless_console.h"
#include "testing/reading_fixture.h"
#include "testing/recording_printer.h"
#include "testing/test_files.h"

namespace changes {
namespace {

const std::string kH(1, static_cast<char>(0xCD));
const std::string kV(1, static_cast<char>(0xBA));

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

namespace fs = std::filesystem;

// Runs the program on the backend until it ends or the keys run out; true when it ended
// (status 0).
bool RunProgram(Console& con) {
  ReadingRecord reading;
  RecordingPrinter printer;
  FixedDirectoryLister directory({".", ".."});
  try {
    EXPECT_TRUE(RunChanges(con, reading, AppSettings{&printer, &directory}).ok());
    return true;
  } catch (const HeadlessBackend::ScriptEnded&) {
    return false;
  }
}

TEST(TitleScreen, LayoutAndColours) {
  HeadlessConsole screen;
  Console& con = screen.con;
  EXPECT_FALSE(RunProgram(screen.con));  // waits at the colour question
  EXPECT_EQ(screen.TrimmedRow(1), "                     TAVREL, The Changes of Tavrel");
  for (int row = 1; row <= 22; ++row) {
    SCOPED_TRACE(row);
    const std::string text = screen.TrimmedRow(row);
    EXPECT_EQ(screen.Text(1, row, 2), "  ");
    EXPECT_LE(text.size(), 77u);
    const int written = row == 5 || row == 10 || row == 15 ? 1 : static_cast<int>(text.size()) - 2;
    EXPECT_GE(written, 1);
    for (int column = 1; column <= 80; ++column) {
      const bool inLine = column >= 3 && column < 3 + written;
      const std::uint8_t want = inLine && row > 4 ? 0x0F : 0x0E;
      ASSERT_EQ(screen.Attr(column, row), want) << column;
    }
  }
  for (int row : {5, 10, 15}) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
  EXPECT_EQ(screen.TrimmedRow(23), "");
  EXPECT_EQ(screen.TrimmedRow(24), "                 Do you have a color monitor? (Y/N)");
  EXPECT_EQ(screen.Attr(18, 24), 0x0E);
  EXPECT_EQ(screen.TrimmedRow(25), "");
  EXPECT_EQ(con.Frame().cursorColumn, 53);
  EXPECT_EQ(con.Frame().cursorRow, 24);
  // The notice states the licence that LICENSE, the package's copyright file and --version
  // state, in the rows the notice has always had, the address after it.
  const char* const notice[] = {
      "This program and its texts are free software under the MIT licence: anyone",
      "may use, copy, change and pass them on, with the copyright notice and the",
      "licence kept; there is no warranty. Comments and suggestions are welcome:",
      "write to the group at the address below, or leave a message on its board.",
      "    The Tavrel Programming Group"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(screen.TrimmedRow(16 + i), "  " + std::string(notice[i]));
}

// The menu screen for a background colour (0 black, 1 blue).
void ExpectMenu(const HeadlessConsole& screen, int background) {
  const std::uint8_t yellow = static_cast<std::uint8_t>(background << 4 | 14);
  const std::uint8_t white = static_cast<std::uint8_t>(background << 4 | 15);
  const std::vector<std::string> entries = {
      "1. INSTRUCTIONS",     "2. CONSULT TAVREL",    "3. EXAMINE A GRAM",   "4. INPUT A GRAM",
      "5. RECALL A SESSION", "6. RETURN TO READING", "7. EXAMINE TRIGRAMS", "8. EXIT PROGRAM"};
  EXPECT_EQ(screen.TrimmedRow(1), "");
  EXPECT_EQ(screen.TrimmedRow(2), std::string(24, ' ') + "\xC9" + Repeat(kH, 24) + "\xBB");
  for (int row = 3; row <= 19; ++row) {
    std::string want = std::string(24, ' ') + kV + std::string(24, ' ') + kV;
    if (row % 2 == 0) want.replace(27, entries[(row - 4) / 2].size(), entries[(row - 4) / 2]);
    EXPECT_EQ(screen.TrimmedRow(row), want) << row;
    EXPECT_EQ(screen.Attr(25, row), yellow);
    EXPECT_EQ(screen.Attr(50, row), yellow);
    if (row % 2 == 0) {
      EXPECT_EQ(screen.Attr(28, row), white);
      EXPECT_EQ(screen.Attr(27 + static_cast<int>(entries[(row - 4) / 2].size()), row), white);
    }
  }
  EXPECT_EQ(screen.TrimmedRow(20), std::string(24, ' ') + "\xC8" + Repeat(kH, 24) + "\xBC");
  EXPECT_EQ(screen.Attr(30, 20), yellow);
  EXPECT_EQ(screen.TrimmedRow(21), "");
  EXPECT_EQ(screen.TrimmedRow(22), std::string(27, ' ') + "Select an Option:");
  EXPECT_EQ(screen.Attr(28, 22), yellow);
  for (int row : {23, 24, 25}) EXPECT_EQ(screen.TrimmedRow(row), "");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen.Attr(1, row) >> 4, background);
    EXPECT_EQ(screen.Attr(80, row) >> 4, background);
  }
  EXPECT_EQ(screen.con.Frame().cursorColumn, 47);
  EXPECT_EQ(screen.con.Frame().cursorRow, 22);
  EXPECT_TRUE(screen.con.CursorVisible());
}

TEST(MainMenu, BoxAndEntriesForBothColourAnswers) {
  for (const char* answer : {"y\r", "n\r"}) {
    HeadlessConsole screen;
    Console& con = screen.con;
    screen.keys.Type(answer);
    EXPECT_FALSE(RunProgram(screen.con));
    SCOPED_TRACE(answer);
    ExpectMenu(screen, answer[0] == 'y' ? 1 : 0);
    EXPECT_EQ(con.Display().ColourMonitor, answer[0] == 'y');
    EXPECT_EQ(con.Display().BackgroundColour, answer[0] == 'y' ? 1 : 0);
  }
}

TEST(MainMenu, ExitScreenForBothColourAnswers) {
  for (const char* keys : {"y\r8\r", "n\r8\r"}) {
    HeadlessConsole screen;
    Console& con = screen.con;
    screen.keys.Type(keys);
    EXPECT_TRUE(RunProgram(screen.con));
    SCOPED_TRACE(keys);
    const bool colour = keys[0] == 'y';
    const std::string farewell = "The wise person heeds the advice of the Ch\x81n-Tzu!";
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool text = row == 12 && column >= 14 && column < 14 + 49;
        const Cell want = text ? Cell{static_cast<std::uint8_t>(farewell[column - 14]),
                                      static_cast<std::uint8_t>(colour ? 0x1E : 0x0E)}
                               : Cell{' ', static_cast<std::uint8_t>(colour ? 0x1E : 0x07)};
        ASSERT_EQ(con.CellAt(column, row), want) << column << "," << row;
      }
    }
    EXPECT_EQ(con.Frame().cursorColumn, 1);
    EXPECT_EQ(con.Frame().cursorRow, 24);
    EXPECT_TRUE(con.CursorVisible());
    // The farewell was shown before the program returned.
    EXPECT_EQ(screen.keys.Shown(), con.Frame());
  }
}

TEST(MainMenu, ReturnWithoutAReadingIsRefused) {
  HeadlessConsole screen;
  Console& con = screen.con;
  screen.keys.Type("y\r6\r");
  std::vector<std::string> duringDelay;
  bool cursorShown = true;
  screen.keys.OnEvent = [&](const std::string& event) {
    if (event == "delay 500") {
      duringDelay.push_back(screen.TrimmedRow(22));
      cursorShown = con.CursorVisible();
      EXPECT_EQ(screen.Attr(18, 22), 0x14);
      EXPECT_EQ(screen.Attr(57, 22), 0x14);
      EXPECT_EQ(screen.Text(25, 20, 1), "\xC8");  // the menu stays behind it
    }
  };
  EXPECT_FALSE(RunProgram(screen.con));
  EXPECT_EQ(duringDelay, (std::vector<std::string>{std::string(17, ' ') +
                                                   "No Reading to return to - - Select Again"}));
  EXPECT_FALSE(cursorShown);
  EXPECT_EQ(screen.keys.Events(),
            (std::vector<std::string>{"tone 1000", "delay 500", "tone off", "delay 1500"}));
  ExpectMenu(screen, 1);  // drawn again afterwards
}

const std::string kBar =
    " OPTIONS: 1-1st Gram 2-1st Seq 3-2nd Gram 4-2nd Seq 5-Gloss 6-TriG 7-Menu";

// Keys for the program: '|' is the key that ends a "Press any key" pause, which drops every key
// typed ahead, so the key after it arrives a poll later.
void Type(HeadlessBackend& keys, const std::string& script) {
  bool afterPause = false;
  for (char c : script) {
    if (c == '|') {
      keys.AddKey(' ', 1);
      afterPause = true;
      continue;
    }
    keys.AddKey(static_cast<std::uint8_t>(c), afterPause ? 1 : 0);
    afterPause = false;
  }
}

class MenuEntries : public testing::ReadingTest {
 protected:
  MenuEntries() : previous_(fs::current_path()) {
    fs::current_path(data.Path());  // where a session is recalled from
    SessionRecord session;
    for (auto& line : session.Lines) line = BlankLine;
    session.Lines[0] = "A recalled question?";
    session.ReceivedLines = {1, 1, 1, 1, 1, 2};  // King Wen 43
    session.ResultingLines = session.ReceivedLines;
    session.NextSessionLine = 3;
    session.ReceivedHexagram = 32;
    session.ResultingHexagram = 32;
    testing::WriteFileBytes(data.Path() / "S1", EncodeSessionRecord(session));
  }
  ~MenuEntries() override { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// Where each entry leads, seen when the program next waits for a key; entries that are done
// come back to the menu.
TEST_F(MenuEntries, EachEntryLeadsToItsScreen) {
  const std::string menuTop = std::string(24, ' ') + "\xC9" + Repeat(kH, 24) + "\xBB";
  const std::string menuPrompt = std::string(27, ' ') + "Select an Option:";
  const struct {
    std::string keys;  // after the colour question
    int row;
    std::string text;  // the row, trailing blanks removed
    int row2;
    std::string text2;  // how another row begins; empty: the row is blank
  } cases[] = {
      // 1: the first instruction page; after its four pages, the menu.
      {"1\r", 1, "  " + testing::FixtureInstructionLine(1, 1), 25,
       std::string(23, ' ') + "Press any key to continue"},
      {"1\r||||", 2, menuTop, 22, menuPrompt},
      // 2: the question of recording, then the cast, then the options bar over its reading.
      {"2\r", 24, "   Do you wish to record this session? (Y/N)", 2, menuTop},
      {"2\rn\r", 2, "     Press a letter or number to select a Line in your Hexagram", 24, ""},
      {"2\rn\rabcdef", 2, std::string(32, ' ') + " 64   WEI CHI", 24, kBar},
      // 3: the list of the hexagrams, then the options bar over the one chosen.
      {"3\r", 1, std::string(HexagramListLines[0]), 24,
       std::string(19, ' ') + "What Number do you wish to see?"},
      {"3\r1\r", 2, std::string(32, ' ') + "  1   CH'IEN", 24, kBar},
      {"3\r1\r7\r", 2, menuTop, 22, menuPrompt},
      // 4: the question of recording, then each line asked for, then the options bar.
      {"4\r", 24, "   Do you wish to record this session? (Y/N)", 2, menuTop},
      {"4\rn\r", 2, "       Enter the Line number (6,7,8,9):", 24, ""},
      {"4\rn\r9\r9\r9\r9\r9\r9\r", 2, std::string(32, ' ') + "  1   CH'IEN", 24, kBar},
      // 5: the name of the session; Q back to the menu with no reading held.
      {"5\r", 24, std::string(15, ' ') + "Enter a File name or Q to exit:", 2, menuTop},
      {"5\rQ\r", 2, menuTop, 22, menuPrompt},
      // 5 with a session: its text and the offer of a printed copy, then the options bar over
      // its received hexagram.
      {"5\rS1\r", 1, "    A recalled question?", 22,
       "Would you like to make a printed copy now? (Y/N)"},
      {"5\rS1\rn\r", 2, std::string(32, ' ') + " 43    KUAI", 24, kBar},
      // 6 with a reading: the options bar over the menu.
      {"3\r1\r7\r6\r", 2, menuTop, 24, kBar},
      // 7: the first trigram table page; after both, the menu.
      {"7\r", 1, "  " + std::string(TrigramTablePage1[0]), 25,
       std::string(23, ' ') + "Press any key to continue"},
      {"7\r||", 2, menuTop, 22, menuPrompt},
      // Numbers that are no entry: the menu stays.
      {"0\r12\r9\r\r", 2, menuTop, 22, menuPrompt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessConsole screen;
    Type(screen.keys, "n\r" + c.keys);
    EXPECT_FALSE(RunProgram(screen.con));
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    EXPECT_EQ(screen.TrimmedRow(c.row), c.text) << screen.Dump();
    const std::string row2 = screen.TrimmedRow(c.row2);
    EXPECT_EQ(c.text2.empty() ? row2 : row2.substr(0, c.text2.size()), c.text2) << screen.Dump();
  }
}

// The backend's keys, with something done just before a given key is read.
struct HookedKeys : HeadlessBackend {
  Key ReadKey() override {
    if (hook && KeysLeft() == hookWhenLeft) {
      hook();
      hook = nullptr;
    }
    return HeadlessBackend::ReadKey();
  }
  std::function<void()> hook;
  std::size_t hookWhenLeft = 0;
};

// After the menu the page of line texts counts as not loaded: back at the reading, its line
// texts are read again from the file.
TEST_F(MenuEntries, LineTextsAreReadAgainAfterTheMenu) {
  HookedKeys keys;
  keys.Type("n\r3\r1\r2\r7\r6\r2\r");
  keys.hookWhenLeft = 4;  // before "6": the file now holds other texts
  keys.hook = [this] {
    std::string seek2;
    for (int b = 31; b <= 64; ++b) {
      seek2 += EncodeRecord({"Heading read again for " + std::to_string(b)}, kTextPage);
    }
    data.Write("SEEK2.DAT", seek2);
  };
  con.SetBackend(keys);
  EXPECT_FALSE(RunProgram(con));
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(screen.TrimmedRow(5), " Heading read again for 64");
  EXPECT_EQ(screen.TrimmedRow(24), kBar);
}

// Entry 6 writes the options bar over the menu screen as it stands.
TEST(MainMenu, ReturnToReadingKeepsTheMenuOnScreen) {
  testing::DataDir data("main_menu_return");
  HeadlessConsole screen;
  Console& con = screen.con;
  screen.keys.Type("y\r3\r1\r7\r6\r");
  EXPECT_FALSE(RunProgram(screen.con));  // at the options bar
  EXPECT_EQ(screen.Text(25, 2, 1), "\xC9");
  EXPECT_EQ(screen.Text(28, 18, 15), "8. EXIT PROGRAM");
  EXPECT_EQ(screen.Text(47, 22, 1), "6");
  EXPECT_EQ(screen.TrimmedRow(24), kBar);
  EXPECT_EQ(screen.Attr(2, 24), 0x1E);
  EXPECT_EQ(con.TextAttr(), 0x1E);
}

}  // namespace
}  // namespace changes
