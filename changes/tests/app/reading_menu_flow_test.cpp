// Whole runs of the program through its reading entries: the options bar over each new
// reading, over the menu when the reading is returned to, and the menu again after it.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "app/run_changes.h"
#include "model/reading_record.h"
#include "screen/console.h"
#include "testing/fixed_directory_lister.h"
#include "testing/reading_fixture.h"
#include "testing/scripted_random_source.h"

namespace changes {
namespace {

using testing::FixtureJudgmentLine;

class MenuFlow : public testing::ReadingTest {
 protected:
  void Pauses(int count) {
    for (int i = 0; i < count; ++i) screen.keys.AddKey(' ', 1);
  }
  // Runs the program; false when the keys ran out before it ended.
  bool Run(CastMethod cast = CastMethod::kKeys, RandomSource* random = nullptr) {
    try {
      EXPECT_TRUE(
          RunChanges(screen.con, reading, AppSettings{&printer, &directory, cast, random}).ok());
      return true;
    } catch (const HeadlessBackend::ScriptEnded&) {
      return false;
    }
  }
  FixedDirectoryLister directory{{}};
};

const std::string kMenuTop = "                        \xC9" + std::string(24, '\xCD') + "\xBB";

// What the screen shows each time the options bar asks for a choice, and when it is left.
TEST_F(MenuFlow, EntriesReachTheReadingAndComeBackToTheMenu) {
  const std::string typed = "n\r6\r4\rn\r9\r9\r9\r9\r9\r9\r";  // 6 refused; King Wen 1 to 2
  const struct {
    std::string keys;
    int row;
    std::string text;  // the row while the options bar waits
  } stages[] = {
      {typed, 2, std::string(32, ' ') + "  1   CH'IEN"},
      // Its screens: the resulting hexagram's line texts are on screen when it is left.
      {typed + "2\r3\r4\r", 1, std::string(11, ' ') + "2.    K'UN       Earthly Power"},
      // Return to the reading: the options bar over the menu.
      {typed + "2\r3\r4\r7\r6\r", 2, kMenuTop},
      {typed + "2\r3\r4\r7\r6\r", 1, ""},
      // A cast, left at once: the hexagram screen has nothing on row 1.
      {typed + "2\r3\r4\r7\r6\r7\r2\rn\rabcdef", 2, std::string(32, ' ') + " 64   WEI CHI"},
      {typed + "2\r3\r4\r7\r6\r7\r2\rn\rabcdef", 1, ""},
      // Examine King Wen 1.
      {typed + "2\r3\r4\r7\r6\r7\r2\rn\rabcdef7\r3\r1\r", 2, std::string(32, ' ') + "  1   CH'IEN"},
      {typed + "2\r3\r4\r7\r6\r7\r2\rn\rabcdef7\r3\r1\r", 1, ""},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.keys);
    screen.keys.Type(stage.keys);
    EXPECT_FALSE(Run());
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    EXPECT_EQ(screen.Text(2, 24, 9), "OPTIONS: ");
    EXPECT_EQ(screen.TrimmedRow(stage.row), stage.text);
  }

  // The whole run: the instruction pages and the trigram tables after the reading, the exit.
  screen.keys.Type(typed + "2\r3\r4\r7\r6\r7\r2\rn\rabcdef7\r3\r1\r7\r1\r");
  Pauses(4);
  screen.keys.AddKey('7', 1);  // trigram tables, two pages
  screen.keys.Type("\r");
  Pauses(2);
  screen.keys.AddKey('8', 1);
  screen.keys.Type("\r");
  EXPECT_TRUE(Run());
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_EQ(reading.ReceivedHexagram, 64);
  EXPECT_EQ(reading.ResultingHexagram, 64);
  EXPECT_TRUE(reading.ReadingPresent);
  EXPECT_EQ(screen.TrimmedRow(12),
            "             The wise person heeds the advice of the Ch\x81n-Tzu!");
}

TEST_F(MenuFlow, CastThroughTheMenuShowsItsJudgment) {
  screen.keys.Type("n\r2\rn\rabcdef");
  // Seen when the options bar asks for a choice: the script ends there.
  EXPECT_FALSE(Run());
  EXPECT_EQ(reading.ReceivedLines, (HexagramLines{2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(reading.ReceivedHexagram, 43);
  EXPECT_EQ(screen.TrimmedRow(2), std::string(32, ' ') + " 64   WEI CHI");
  EXPECT_EQ(screen.TrimmedRow(18), " " + FixtureJudgmentLine(43, 1));
  EXPECT_EQ(screen.Text(2, 24, 9), "OPTIONS: ");
}

TEST_F(MenuFlow, CastByCoinsOrYarrowGivesTheSameScreenAsTheKeysForTheSameLines) {
  screen.keys.Type("n\r2\rn\rabcdef");
  EXPECT_FALSE(Run());
  const ScreenFrame byKeys = con.Frame();
  const std::string shownByKeys = screen.Dump();
  // Lines 8, 9, 6, 7, 8, 9 as the keys gave them: by coins the heads among bits 0 to 2, by
  // yarrow bits 0-1 (either), bit 2 and bit 3.
  const struct {
    CastMethod method;
    ScriptedRandomSource random;
  } drawn[] = {
      {CastMethod::kCoins, {0x03, 0x07, 0x00, 0x01, 0x05, 0x07}},
      {CastMethod::kYarrow, {0x0B, 0x0D, 0x00, 0x08, 0x0C, 0x0F}},
  };
  for (auto d : drawn) {
    SCOPED_TRACE(static_cast<int>(d.method));
    screen.keys.Type("n\r2\rn\rzzzzzz");  // the keys themselves no longer count
    EXPECT_FALSE(Run(d.method, &d.random));
    EXPECT_EQ(d.random.BytesLeft(), 0u);
    EXPECT_EQ(reading.ReceivedLines, (HexagramLines{2, 3, 0, 1, 2, 3}));
    EXPECT_TRUE(con.Frame() == byKeys) << "by keys:\n"
                                       << shownByKeys << "drawn:\n"
                                       << screen.Dump();
  }
}

// A source that fails half way through a cast ends the run there with the system's reason for
// the caller to give: no further line, no judgment, no options bar, no key read after it.
TEST_F(MenuFlow, ASourceThatFailsEndsTheRunWhereItFailedWithItsReason) {
  ScriptedRandomSource random{0x03, 0x07};
  random.failure = common::Failure(EIO, "/dev/urandom");
  screen.keys.Type("n\r2\rn\rabcdef7\r8\r");
  std::optional<common::Status> ran;
  EXPECT_NO_THROW(ran = RunChanges(screen.con, reading,
                                   AppSettings{&printer, &directory, CastMethod::kCoins, &random}));
  ASSERT_TRUE(ran.has_value());
  ASSERT_FALSE(ran->ok());
  EXPECT_EQ(ran->error().code, EIO);
  EXPECT_EQ(ran->error().subject, "/dev/urandom");
  EXPECT_EQ(screen.keys.KeysLeft(), 7u);  // "def7\r8\r": the third line's key was the last read
  EXPECT_EQ(screen.TrimmedRow(3), "     Three coins are tossed at each key press.");
  EXPECT_EQ(screen.Text(25, 14, 12), std::string(12, '\xDB'));  // lines 1 and 2
  EXPECT_EQ(screen.Text(25, 12, 27), std::string(27, '\xDB'));
  EXPECT_EQ(screen.TrimmedRow(10), "");
  EXPECT_EQ(screen.TrimmedRow(18), "");
  EXPECT_EQ(screen.TrimmedRow(24), "");
}

}  // namespace
}  // namespace changes
