// The dialogue after a failed file open, and attempts retried through it.
#include "screen/disk_trouble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/display.h"
#include "testing/headless_console.h"

namespace changes {
namespace {

// The dialogue's screen rows as they stand after it.
struct DiskCase {
  std::string keys;
  DiskTrouble result;
};

const FileTrouble kTrouble{"sessions/TEST", "No such file or directory"};

TEST(CheckDiskTrouble, Answers) {
  for (const DiskCase& c : std::vector<DiskCase>{{"g\r", DiskTrouble::kTryAgain},
                                                 {"G\r", DiskTrouble::kTryAgain},
                                                 {"q\r", DiskTrouble::kGivenUp},
                                                 {"Q\r", DiskTrouble::kGivenUp},
                                                 {"x\rGo on\r", DiskTrouble::kTryAgain},
                                                 {"\r\rq\r", DiskTrouble::kGivenUp}}) {
    HeadlessConsole screen;
    Console& con = screen.con;
    con.SetBackgroundColour(kBlue);
    con.GotoXY(1, 1);
    con.Write("the screen before");
    screen.keys.Type(c.keys);
    SCOPED_TRACE("keys " + c.keys);
    EXPECT_EQ(CheckDiskTrouble(con, kTrouble), c.result);
    EXPECT_EQ(screen.TrimmedRow(1), "");
    EXPECT_EQ(screen.TrimmedRow(3), "         sessions/TEST: No such file or directory");
    EXPECT_EQ(screen.Attr(10, 3), 0x14);
    EXPECT_EQ(screen.TrimmedRow(4), "         I'm having Disk I/O trouble --");
    EXPECT_EQ(screen.TrimmedRow(5), "         Either fix the problem and enter G");
    EXPECT_EQ(screen.Text(10, 6, 29), "or enter Q to give up (G/Q): ");
    EXPECT_EQ(screen.Attr(10, 4), 0x14);
    EXPECT_EQ(screen.Attr(30, 6), 0x14);
    EXPECT_EQ(screen.Attr(31, 6), 0x1E);
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  }
}

TEST(CheckDiskTrouble, AfterAGoodOpenReturnsAtOnce) {
  HeadlessConsole screen;
  Console& con = screen.con;
  con.GotoXY(1, 1);
  con.Write("kept");
  EXPECT_EQ(CheckDiskTrouble(con, common::Ok()), DiskTrouble::kNone);
  EXPECT_EQ(screen.TrimmedRow(1), "kept");
}

TEST(CheckDiskTrouble, StaysInsideTheActiveWindow) {
  HeadlessConsole screen;
  Console& con = screen.con;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) con.PutCell(column, row, Cell{'.', 0x07});
  }
  con.SetWindow(3, 14, 73, 22);
  screen.keys.Type("q\r");
  EXPECT_EQ(CheckDiskTrouble(con, kTrouble), DiskTrouble::kGivenUp);
  EXPECT_EQ(screen.Text(1, 16, 12), "..         s");
  EXPECT_EQ(screen.Text(1, 17, 12), "..         I");
  EXPECT_EQ(screen.Text(12, 19, 29), "or enter Q to give up (G/Q): ");
  EXPECT_EQ(screen.Text(74, 17, 7), ".......");
  EXPECT_EQ(screen.Row(13), std::string(80, '.'));
  EXPECT_EQ(screen.Row(23), std::string(80, '.'));
}

// A wrong answer goes before the question is asked again; the screen is the dialogue's first.
TEST(CheckDiskTrouble, AWrongAnswerIsCleared) {
  HeadlessConsole first;
  first.con.SetBackgroundColour(kBlue);
  EXPECT_THROW(CheckDiskTrouble(first.con, kTrouble), HeadlessBackend::ScriptEnded);
  HeadlessConsole again;
  again.con.SetBackgroundColour(kBlue);
  again.keys.Type("x\r" + std::string(75, 'y') + "\r");  // the second answer wraps
  EXPECT_THROW(CheckDiskTrouble(again.con, kTrouble), HeadlessBackend::ScriptEnded);
  EXPECT_TRUE(again.con.Frame() == first.con.Frame()) << again.Dump();
}

// A long file name gives way to the reason, which stays whole on the row.
TEST(CheckDiskTrouble, TheReasonStaysWholeBesideALongName) {
  HeadlessConsole screen;
  const std::string path = "/a/long/path/" + std::string(60, 'd') + "/JUDGES.DAT";
  screen.keys.Type("q\r");
  CheckDiskTrouble(screen.con, FileTrouble{path, "Permission denied"});
  const std::string shown = screen.TrimmedRow(3).substr(9);
  EXPECT_EQ(shown.size(), 71u);
  EXPECT_EQ(shown, "..." + path.substr(path.size() - (71 - 3 - 19)) + ": Permission denied");
}

// How often an attempt runs: until it succeeds, or until the user gives up.
TEST(RetryOnDiskTrouble, AttemptsUntilSuccessOrQ) {
  const struct {
    std::string keys;
    int failures;  // attempts that fail before one succeeds
    bool result;
    int attempts;
  } cases[] = {
      {"", 0, true, 1},         // succeeds at once: no dialogue
      {"g\r", 1, true, 2},      // fails once, G
      {"g\rG\r", 2, true, 3},   // fails twice
      {"q\r", 5, false, 1},     // Q after the first failure
      {"g\rq\r", 5, false, 2},  // G, then Q
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("keys " + c.keys);
    HeadlessConsole screen;
    Console& con = screen.con;
    screen.keys.Type(c.keys);
    int attempts = 0;
    EXPECT_EQ(RetryOnDiskTrouble(con,
                                 [&]() -> common::StatusOf<FileTrouble> {
                                   if (++attempts > c.failures) return common::Ok();
                                   return kTrouble;
                                 }),
              c.result);
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  }
}

}  // namespace
}  // namespace changes
