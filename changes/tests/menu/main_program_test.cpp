// The title screen, the main menu and its entries, run on the headless console.
#include "consult/main_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/display.h"
#include "screen/headless_console.h"

namespace changes {
namespace {

// The cast is needed because 0xCD lies above the range of a signed char. As a string rather than a
// character, it can be handed to Repeat and joined to other text.
const std::string kH(1, static_cast<char>(0xCD));
const std::string kV(1, static_cast<char>(0xBA));

// Appends s to an empty string n times, so an n of zero or below gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Runs the program until it ends or the keys run out; true when it ended (status 0).
bool RunProgram(const MenuActions& actions) {
  try {
    // EXPECT is used because ASSERT needs a function that returns nothing. A status other than 0
    // therefore fails the test, yet this function still returns true.
    EXPECT_EQ(MainProgram(actions), 0);
    return true;
  } catch (const HeadlessBackend::ScriptEnded&) {
    // The exception leaves MainProgram at the point where it asked for one key too many. The
    // caller's console still holds that screen, so tests can examine it after this returns.
    return false;
  }
}

TEST(TitleScreen, LayoutAndColours) {
  HeadlessConsole screen;
  // No key is typed, so the run stops at its first wait.
  EXPECT_FALSE(RunProgram(MenuActions{}));  // waits at the colour question
  EXPECT_EQ(screen.TrimmedRow(1), "                     TAVREL, The Changes of Tavrel");
  for (int row = 1; row <= 22; ++row) {
    SCOPED_TRACE(row);
    const std::string text = screen.TrimmedRow(row);
    EXPECT_EQ(screen.Text(1, row, 2), "  ");
    EXPECT_LE(text.size(), 77u);
    // The text starts at column 3, so its length is the row's length less the two leading blanks:
    // a row of 40 characters gives 38, columns 3 to 40. The empty rows 5, 10 and 15 would give -2;
    // they count as one written blank, which still carries a colour.
    const int written = row == 5 || row == 10 || row == 15 ? 1 : static_cast<int>(text.size()) - 2;
    EXPECT_GE(written, 1);
    for (int column = 1; column <= 80; ++column) {
      const bool inLine = column >= 3 && column < 3 + written;
      // Only written cells below row 4 are 0x0F. The first four rows, and the cells left and right
      // of the text, stay 0x0E.
      const std::uint8_t want = inLine && row > 4 ? 0x0F : 0x0E;
      // ASSERT ends the test at the first wrong cell, where a shifted screen could otherwise
      // report up to 1760 of them.
      ASSERT_EQ(screen.Attr(column, row), want) << column;
    }
  }
  for (int row : {5, 10, 15}) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
  EXPECT_EQ(screen.TrimmedRow(23), "");
  EXPECT_EQ(screen.TrimmedRow(24), "                 Do you have a color monitor? (Y/N)");
  EXPECT_EQ(screen.Attr(18, 24), 0x0E);
  EXPECT_EQ(screen.TrimmedRow(25), "");
  // The question fills columns 18 to 51, so one blank column stands between it and the cursor.
  EXPECT_EQ(Con().Frame().cursorColumn, 53);
  EXPECT_EQ(Con().Frame().cursorRow, 24);
}

// The menu screen for a background colour (0 black, 1 blue).
void ExpectMenu(const HeadlessConsole& screen, int background) {
  // The background goes into the upper four bits and the foreground into the lower: 1 << 4 | 14 is
  // 0x1E, and with background 0 it is 0x0E.
  const std::uint8_t yellow = static_cast<std::uint8_t>(background << 4 | 14);
  const std::uint8_t white = static_cast<std::uint8_t>(background << 4 | 15);
  const std::vector<std::string> entries = {
      "1. INSTRUCTIONS",     "2. CONSULT TAVREL",    "3. EXAMINE A GRAM",   "4. INPUT A GRAM",
      "5. RECALL A SESSION", "6. RETURN TO READING", "7. EXAMINE TRIGRAMS", "8. EXIT PROGRAM"};
  EXPECT_EQ(screen.TrimmedRow(1), "");
  // The box spans columns 25 to 50: 24 blanks, a corner, 24 line characters and the other corner.
  EXPECT_EQ(screen.TrimmedRow(2), std::string(24, ' ') + "\xC9" + Repeat(kH, 24) + "\xBB");
  for (int row = 3; row <= 19; ++row) {
    std::string want = std::string(24, ' ') + kV + std::string(24, ' ') + kV;
    // Entries stand on the even rows, with (row - 4) / 2 as their index: row 4 shows entry 0 and
    // row 18 entry 7. Offset 27 in the string is column 28. As many characters are replaced as are
    // put in, so the right border stays at column 50.
    if (row % 2 == 0) want.replace(27, entries[(row - 4) / 2].size(), entries[(row - 4) / 2]);
    EXPECT_EQ(screen.TrimmedRow(row), want) << row;
    EXPECT_EQ(screen.Attr(25, row), yellow);
    EXPECT_EQ(screen.Attr(50, row), yellow);
    if (row % 2 == 0) {
      EXPECT_EQ(screen.Attr(28, row), white);
      // The entry's last character: "8. EXIT PROGRAM" has 15 characters and ends at column 42.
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
    // The shift drops the foreground, so only the background is compared, at both edges of the
    // row.
    EXPECT_EQ(screen.Attr(1, row) >> 4, background);
    EXPECT_EQ(screen.Attr(80, row) >> 4, background);
  }
  // The prompt ends at column 44, which leaves two blank columns before the cursor.
  EXPECT_EQ(Con().Frame().cursorColumn, 47);
  EXPECT_EQ(Con().Frame().cursorRow, 22);
  EXPECT_TRUE(Con().CursorVisible());
}

TEST(MainMenu, BoxAndEntriesForBothColourAnswers) {
  for (const char* answer : {"y\r", "n\r"}) {
    // Each answer gets a console and a key script of its own.
    HeadlessConsole screen;
    screen.keys.Type(answer);
    // The script holds only the answer to the colour question, so the run ends while the menu
    // waits for a choice.
    EXPECT_FALSE(RunProgram(MenuActions{}));
    SCOPED_TRACE(answer);
    ExpectMenu(screen, answer[0] == 'y' ? 1 : 0);
    EXPECT_EQ(Display().ColourMonitor, answer[0] == 'y');
    EXPECT_EQ(Display().BackgroundColour, answer[0] == 'y' ? 1 : 0);
  }
}

TEST(MainMenu, ExitScreenForBothColourAnswers) {
  for (const char* keys : {"y\r8\r", "n\r8\r"}) {
    HeadlessConsole screen;
    screen.keys.Type(keys);
    EXPECT_TRUE(RunProgram(MenuActions{}));
    SCOPED_TRACE(keys);
    const bool colour = keys[0] == 'y';
    // The escape ends after 81 because n is not a hexadecimal digit. The text is 49 characters
    // long and fills columns 14 to 62.
    const std::string farewell = "The wise person heeds the advice of the Ch\x81n-Tzu!";
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool text = row == 12 && column >= 14 && column < 14 + 49;
        // After a colour answer the whole screen is 0x1E. Otherwise only the farewell is 0x0E and
        // the blanks around it are 0x07.
        const Cell want = text ? Cell{static_cast<std::uint8_t>(farewell[column - 14]),
                                      static_cast<std::uint8_t>(colour ? 0x1E : 0x0E)}
                               : Cell{' ', static_cast<std::uint8_t>(colour ? 0x1E : 0x07)};
        ASSERT_EQ(Con().CellAt(column, row), want) << column << "," << row;
      }
    }
    EXPECT_EQ(Con().Frame().cursorColumn, 1);
    EXPECT_EQ(Con().Frame().cursorRow, 24);
    EXPECT_TRUE(Con().CursorVisible());
    // The farewell was shown before the program returned.
    EXPECT_EQ(screen.keys.Shown(), Con().Frame());
  }
}

TEST(MainMenu, ReturnWithoutAReadingIsRefused) {
  HeadlessConsole screen;
  screen.keys.Type("y\r6\r");
  std::vector<std::string> duringDelay;
  // Starts as true so that the check after the run also fails if the delay never comes.
  bool cursorShown = true;
  // The message has to be examined during the run, because the menu has replaced it by the time
  // the script ends.
  screen.keys.OnEvent = [&](const std::string& event) {
    if (event == "delay 500") {
      duringDelay.push_back(screen.TrimmedRow(22));
      cursorShown = Con().CursorVisible();
      // The message has 40 characters, so columns 18 and 57 are its first and its last.
      EXPECT_EQ(screen.Attr(18, 22), 0x14);
      EXPECT_EQ(screen.Attr(57, 22), 0x14);
      EXPECT_EQ(screen.Text(25, 20, 1), "\xC8");  // the menu stays behind it
    }
  };
  EXPECT_FALSE(RunProgram(MenuActions{}));
  // Comparing the whole vector also proves that this delay came exactly once.
  EXPECT_EQ(duringDelay, (std::vector<std::string>{std::string(17, ' ') +
                                                   "No Reading to return to - - Select Again"}));
  EXPECT_FALSE(cursorShown);
  EXPECT_EQ(screen.keys.Events(),
            (std::vector<std::string>{"tone 1000", "delay 500", "tone off", "delay 1500"}));
  ExpectMenu(screen, 1);  // drawn again afterwards
}

// Which operations an entry calls, in order.
struct EntryCase {
  // Typed after the colour answer and before the choice that ends the program.
  std::string keys;
  // What the ReadingPresent action answers throughout the run.
  bool readingPresent;
  std::vector<std::string> calls;
};

TEST(MainMenu, EntriesCallTheirOperations) {
  const std::vector<EntryCase> cases = {
      {"1\r", false, {"ShowInstructions"}},
      {"2\r", false, {"BeginReading", "CastHexagram", "RunReadingOptions"}},
      {"3\r", false, {"BeginReading", "ExamineByNumber", "RunReadingOptions"}},
      {"4\r", false, {"BeginReading", "EnterHexagramLines", "RunReadingOptions"}},
      {"5\r", false, {"RecallSession", "ShowSessionText", "PrintSession"}},
      {"5\r",
       true,
       {"RecallSession", "ShowSessionText", "PrintSession", "ShowReceivedHexagram",
        "RunReadingOptions"}},
      {"6\r", true, {"RunReadingOptions"}},
      {"6\r", false, {}},
      {"7\r", false, {"ShowTrigramTables"}},
      {"0\r12\r9\r\r", false, {}},
  };
  for (const EntryCase& c : cases) {
    HeadlessConsole screen;
    // For entry 2 the whole script is "n\r2\r8\r". The closing 8 makes the program end by itself,
    // which RunProgram must confirm.
    screen.keys.Type("n\r" + c.keys + "8\r");
    std::vector<std::string> calls;
    int resets = 0;
    int menus = 0;
    MenuActions actions;
    // Makes an action that appends its own name. The pointer is copied, which is enough because
    // the names are string literals; calls is held by reference and must outlive the run.
    auto record = [&calls](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    actions.ShowInstructions = record("ShowInstructions");
    actions.CastHexagram = record("CastHexagram");
    actions.ExamineByNumber = record("ExamineByNumber");
    actions.EnterHexagramLines = record("EnterHexagramLines");
    actions.RecallSession = record("RecallSession");
    actions.ShowSessionText = record("ShowSessionText");
    actions.PrintSession = record("PrintSession");
    actions.RunReadingOptions = record("RunReadingOptions");
    actions.ShowTrigramTables = record("ShowTrigramTables");
    actions.BeginReading = record("BeginReading");
    actions.ShowReceivedHexagram = record("ShowReceivedHexagram");
    actions.ResetReading = [&] { ++resets; };
    actions.MenuShown = [&] { ++menus; };
    const bool present = c.readingPresent;
    actions.ReadingPresent = [present] { return present; };
    SCOPED_TRACE(c.keys);
    EXPECT_TRUE(RunProgram(actions));
    EXPECT_EQ(calls, c.calls);
    // The reset happens once a run, whichever entry is chosen, so it is counted apart from the
    // calls of the entries.
    EXPECT_EQ(resets, 1);
    // The menu before the entry and again before the exit; wrong numbers make no entry.
    EXPECT_EQ(menus, c.keys[0] == '0' ? 1 : 2);
  }
}

TEST(MainMenu, EntriesWithoutAnOperationReturnToTheMenu) {
  HeadlessConsole screen;
  // Entry 6 is left out, since it shows a message of its own when there is no reading.
  screen.keys.Type("y\r1\r2\r3\r4\r5\r7\r");
  MenuActions actions;
  int options = 0;
  actions.RunReadingOptions = [&] { ++options; };
  EXPECT_FALSE(RunProgram(actions));
  // Entries 2, 3 and 4 lead to the options only when their own operation is set. RunReadingOptions
  // is set here and must still not be called.
  EXPECT_EQ(options, 0);
  ExpectMenu(screen, 1);
}

TEST(MainMenu, ReturnToReadingKeepsTheMenuOnScreen) {
  HeadlessConsole screen;
  screen.keys.Type("y\r6\r8\r");
  MenuActions actions;
  actions.ReadingPresent = [] { return true; };
  // Without this flag the test would pass even if the action, and the checks inside it, never ran.
  bool checked = false;
  actions.RunReadingOptions = [&] {
    // The options bar is written over the menu screen as it stands.
    EXPECT_EQ(screen.Text(25, 2, 1), "\xC9");
    EXPECT_EQ(screen.Text(28, 18, 15), "8. EXIT PROGRAM");
    // The typed choice is still visible at the column where the menu had left the cursor.
    EXPECT_EQ(screen.Text(47, 22, 1), "6");
    EXPECT_EQ(Con().TextAttr(), 0x1E);
    checked = true;
  };
  EXPECT_TRUE(RunProgram(actions));
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace changes
