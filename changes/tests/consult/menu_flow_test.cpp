#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consult/main_program.h"
#include "consult/menu_wiring.h"
#include "model/reading_record.h"
#include "consult/reading_screens.h"
#include "reading_fixture.h"
#include "screen/console.h"

namespace changes {
namespace {

using testing::FixtureJudgmentLine;

class MenuFlow : public testing::ReadingTest {
 protected:
  // The menu with the reading entries, noting what the screen shows when the options bar
  // starts and when it ends.
  MenuActions Actions() {
    MenuActions actions;
    AddReadingActions(actions);
    actions.RunReadingOptions = [this] {
      seen.push_back("start: " + screen.TrimmedRow(2));
      RunReadingOptions();
      seen.push_back("end: " + screen.TrimmedRow(1));
    };
    return actions;
  }
  void Pauses(int count) {
    for (int i = 0; i < count; ++i) screen.keys.AddKey(' ', 1);
  }
  std::vector<std::string> seen;
};

TEST_F(MenuFlow, EntriesReachTheReadingAndComeBackToTheMenu) {
  screen.keys.Type("n\r");
  screen.keys.Type("6\r");                       // no reading yet: refused
  screen.keys.Type("4\rn\r9\r9\r9\r9\r9\r9\r");  // typed: King Wen 1 changing to 2
  screen.keys.Type("2\r3\r4\r7\r");              // its screens, back to the menu
  screen.keys.Type("6\r7\r");                    // return to the reading
  screen.keys.Type("2\rn\rabcdef");              // a cast
  screen.keys.Type("7\r");
  screen.keys.Type("3\r1\r7\r");  // examine King Wen 1
  screen.keys.Type("1\r");        // the four instruction pages
  Pauses(4);
  screen.keys.AddKey('7', 1);  // trigram tables, two pages
  screen.keys.Type("\r");
  Pauses(2);
  screen.keys.AddKey('8', 1);
  screen.keys.Type("\r");
  EXPECT_EQ(MainProgram(Actions()), 0);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);

  const std::string menuTop = "                        \xC9" + std::string(24, '\xCD') + "\xBB";
  const std::vector<std::string> want = {
      "start: " + std::string(32, ' ') + "  1   CH'IEN",
      "end:          "
      "  2.    K'UN       Earthly Power",
      "start: " + menuTop,
      "end: ",  // the menu screen has nothing on row 1
      "start: " + std::string(32, ' ') + " 64   WEI CHI",
      "end: ",  // left at once: the hexagram screen has nothing on row 1
      "start: " + std::string(32, ' ') + "  1   CH'IEN",
      "end: ",
  };
  EXPECT_EQ(seen, want);
  EXPECT_EQ(Reading().ReceivedHexagram, 64);
  EXPECT_EQ(Reading().ResultingHexagram, 64);
  EXPECT_TRUE(Reading().ReadingPresent);
  EXPECT_EQ(screen.TrimmedRow(12),
            "             The wise person heeds the advice of the Ch\x81n-Tzu!");
}

TEST_F(MenuFlow, CastThroughTheMenuShowsItsJudgment) {
  screen.keys.Type("n\r2\rn\rabcdef");
  // Seen when the options bar asks for a choice: the script ends there.
  EXPECT_THROW(MainProgram(Actions()), HeadlessBackend::ScriptEnded);
  EXPECT_EQ(Reading().ReceivedLines, (HexagramLines{2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(Reading().ReceivedHexagram, 43);
  EXPECT_EQ(screen.TrimmedRow(2), std::string(32, ' ') + " 64   WEI CHI");
  EXPECT_EQ(screen.TrimmedRow(18), " " + FixtureJudgmentLine(43, 1));
  EXPECT_EQ(screen.Text(2, 24, 9), "OPTIONS: ");
}

}  // namespace
}  // namespace changes
