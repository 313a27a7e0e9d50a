/*
 * Checks the printed page of a session and the dialogue that leads to it. The fixture fills one
 * reading; SessionJob turns it into page text, and PrintSession asks, pauses and hands the job to
 * a printer object. Some tests compare the page line by line, some send it through SpoolerPrinter
 * to a command named in CHANGES_PRINTER, and others use the fixture's recording printer to look at
 * the job and the screen. Keys are scripted ahead, and a script that runs out throws ScriptEnded,
 * so a test can look at the screen while a question or a pause still waits.
 */
#include "session/print_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/display.h"
#include "session/printer.h"
#include "session/reading_summary.h"
#include "testing/session_fixture.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

// The count is in columns, not bytes: a full block takes three bytes in UTF-8, so Blocks(20) is 60
// bytes long.
std::string Blocks(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "\xE2\x96\x88";  // U+2588 full block
  return out;
}
const std::string kSolid = Blocks(20);
// 9 + 2 + 9 columns make 20, the width of a solid line, so the right figure starts in the same
// column whatever stands on the left.
const std::string kBroken = Blocks(9) + "  " + Blocks(9);
std::string Figures(const std::string& left, const std::string& right) {
  return std::string(7, ' ') + left + std::string(12, ' ') + right;
}

// The lines of a page without their CR LF ends, and what follows the last of them.
std::vector<std::string> PageLines(const std::string& page, std::string* rest) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // Each pass cuts one line and steps over the two bytes of its end. Text after the last CR LF is
  // not counted as a line but goes to rest, which is empty when nothing follows.
  for (std::size_t end; (end = page.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(page.substr(at, end - at));
  }
  *rest = page.substr(at);
  return lines;
}

class PrintSessionTest : public testing::SessionTest {
 protected:
  PrintSessionTest() {
    ReadingRecord& r = reading;
    testing::SetUpRecordedReading(r);
    AppendReadingSummary(reading);
    r.SessionText[7] = "Caf\u00E9 by the sea.";
    r.SessionText[8] = "";
    r.NextSessionLine = 9;
    // Slot 0 holds the file name, which becomes the heading of the page.
    r.SessionText[0] = "COAST.SES";
  }
  // A stand-in print command that copies its standard input to a file.
  fs::path InstallPrinterScript(const std::string& body) {
    const fs::path script = Dir() / "printer.sh";
    // The first line names the shell, and with the execute bits set below the script can be
    // started by its path like any other command.
    testing::WriteFileBytes(script, "#!/bin/sh\n" + body + "\n");
    ::chmod(script.c_str(), 0755);
    return script;
  }
};

TEST_F(PrintSessionTest, TheSpoolerGetsTheWholePageInUtf8WithItsFormFeed) {
  const fs::path out = Dir() / "printed";
  const fs::path script = InstallPrinterScript("cat > \"$1\"");
  // The value is split on blanks, so the script receives the output path as its first argument.
  // The folder's path must therefore have no blank in it.
  setenv("CHANGES_PRINTER", (script.string() + " " + out.string()).c_str(), 1);
  SpoolerPrinter spooler;  // the real print command
  // y and Enter answer the offer; the blank ends the pause at the reminder.
  screen.keys.Type("y\r ");
  PrintSession(con, reading, spooler);
  const ReadingRecord& r = reading;
  std::vector<std::string> want = {"",
                                   "",
                                   "",
                                   "COAST.SES - - ",
                                   "",
                                   "",
                                   Figures(kSolid, kSolid),  // line 6: 7
                                   "",
                                   Figures(kSolid, kBroken),  // line 5: 9
                                   "",
                                   Figures(kSolid, kBroken),  // line 4: 9
                                   "",
                                   Figures(kSolid, kSolid),  // line 3: 7
                                   "",
                                   Figures(kBroken, kBroken),  // line 2: 8
                                   "",
                                   Figures(kBroken, kSolid),  // line 1: 6
                                   "",
                                   std::string(16, ' ') + "33" + std::string(30, ' ') + "22",
                                   "",
                                   "",
                                   ""};
  want.push_back("    Shall I move to the coast?");
  want.push_back("    " + BlankLine);
  want.push_back("    " + r.SessionText[3]);
  want.push_back("    " + r.SessionText[4]);
  want.push_back("    " + r.SessionText[5]);
  want.push_back("    " + BlankLine);
  want.push_back("    Caf\xC3\xA9 by the sea.");
  want.push_back("    ");
  for (int i = 9; i <= 20; ++i) want.push_back("    " + BlankLine);
  // 22 rows of heading, figures and numbers, 8 rows of text written out above, and 12 unused ones.
  ASSERT_EQ(want.size(), 42u);
  std::string job;
  for (const std::string& line : want) job += line + "\r\n";
  job += '\f';
  EXPECT_EQ(testing::FileBytes(out), job);
  EXPECT_EQ(screen.TrimmedRow(23), "                            Printing Your File Now");
}

TEST_F(PrintSessionTest, ThePageHasFortyTwoLinesAndAFormFeed) {
  std::string rest;
  const std::vector<std::string> lines = PageLines(SessionJob(reading), &rest);
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[0], "");  // the printer port's initialise command is left out
  EXPECT_EQ(rest, "\f");
  EXPECT_EQ(lines[6], Figures(kSolid, kSolid));
  EXPECT_EQ(lines[16], Figures(kBroken, kSolid));
  EXPECT_EQ(lines[42 - 1], "    " + BlankLine);  // 79 blanks
  EXPECT_EQ(lines[41].size(), 79u);
}

TEST_F(PrintSessionTest, FiguresAndNumbersFollowTheLineCodes) {
  ReadingRecord& r = reading;
  std::string rest;
  // Six changing yin lines: broken on the left, solid on the right, King Wen 2 and 1.
  r.ReceivedLines = {0, 0, 0, 0, 0, 0};
  r.ReceivedHexagram = 1;
  r.ResultingHexagram = 64;
  std::vector<std::string> lines = PageLines(SessionJob(r), &rest);
  const std::string& solid = kSolid;
  const std::string& broken = kBroken;
  // Rows are counted from 1 here, so row 7 is lines[6].
  for (int row = 7; row <= 17; row += 2) {
    EXPECT_EQ(lines[row - 1], std::string(7, ' ') + broken + std::string(12, ' ') + solid);
  }
  EXPECT_EQ(lines[18], std::string(16, ' ') + "2" + std::string(30, ' ') + "1");
  // No changing line: equal figures on every line, the same number twice.
  r.ReceivedLines = {1, 2, 1, 2, 1, 2};
  r.ReceivedHexagram = r.ResultingHexagram = 1 + 1 + 4 + 16;
  lines = PageLines(SessionJob(r), &rest);
  EXPECT_EQ(lines[6], std::string(7, ' ') + broken + std::string(12, ' ') + broken);  // line 6
  EXPECT_EQ(lines[16], std::string(7, ' ') + solid + std::string(12, ' ') + solid);   // line 1
  EXPECT_EQ(lines[18], std::string(16, ' ') + "63" + std::string(30, ' ') + "63");
  // After Q at the save prompt the heading is Q.
  r.SessionText[0] = "Q";
  EXPECT_EQ(PageLines(SessionJob(r), &rest)[3], "Q - - ");
}

TEST_F(PrintSessionTest, TheOfferTheReminderAndThePause) {
  // Old text on the row shows that the reminder replaces it and leaves none of it behind.
  con.GotoXY(1, 23);
  con.Write("old row 23");
  screen.keys.Type("y\r");
  EXPECT_THROW(PrintSession(con, reading, printer),
               HeadlessBackend::ScriptEnded);  // stopped in the pause
  EXPECT_EQ(screen.TrimmedRow(22), "Would you like to make a printed copy now? (Y/N) y");
  EXPECT_EQ(screen.Attr(1, 22), 0x0E);
  EXPECT_EQ(screen.TrimmedRow(23), "                  Make sure your printer is at Top of Page!");
  // 0x80 is the blink bit and 4 is red.
  EXPECT_EQ(screen.Attr(19, 23), 0x84);  // blinking red
  EXPECT_EQ(screen.TrimmedRow(25), "                       Press any key to continue");
  EXPECT_TRUE(printer.jobs.empty());

  // The exception abandoned the first call, so the dialogue starts again from its question.
  screen.keys.Type("y\r ");
  PrintSession(con, reading, printer);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], SessionJob(reading));
  EXPECT_EQ(screen.TrimmedRow(23), "                            Printing Your File Now");
  EXPECT_EQ(screen.Attr(29, 23), 0x04);
  EXPECT_EQ(screen.TrimmedRow(25), "");
}

TEST_F(PrintSessionTest, WhileThePrintCommandRunsTheScreenSaysSo) {
  // With the key script to watch, the printer can keep the frame that was on show when the job
  // reached it.
  printer.watching = &screen.keys;
  screen.keys.Type("y\r ");
  PrintSession(con, reading, printer);
  ASSERT_EQ(printer.shownWhilePrinting.size(), 1u);
  // The frame on the terminal while the job is handed over, not the reminder and its pause.
  const ScreenFrame& seen = printer.shownWhilePrinting[0];
  std::string row23, row25;
  for (int column = 1; column <= 80; ++column) {
    row23 += static_cast<char>(seen.At(column, 23).ch);
    row25 += static_cast<char>(seen.At(column, 25).ch);
  }
  EXPECT_EQ(row23, std::string(28, ' ') + "Printing Your File Now" + std::string(30, ' '));
  EXPECT_EQ(seen.At(29, 23).attr, 0x04);
  EXPECT_EQ(row25, std::string(80, ' '));
  EXPECT_EQ(seen, con.Frame());  // nothing more was drawn before the job
}

TEST_F(PrintSessionTest, NoMeansNoPrintAndNoSessionMeansNoQuestion) {
  screen.keys.Type("n\r");
  PrintSession(con, reading, printer);
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(screen.TrimmedRow(23), "");

  // Recording is left on to show that the missing session text alone is enough to skip the offer.
  reading.SessionTextPresent = false;
  reading.RecordingSession = true;
  // Wipes the question of the first half, so that the rows can be checked for being blank.
  con.ClearWindow();
  PrintSession(con, reading, printer);  // an empty key script: any question would end the test
  EXPECT_TRUE(printer.jobs.empty());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
}

TEST_F(PrintSessionTest, APrinterThatFailsIsReportedAndTheProgramGoesOn) {
  // This script both complains and ends with status 3: its own words are reported rather than the
  // status. The command false says nothing, so there the status is the message.
  const fs::path complaining =
      InstallPrinterScript("echo 'lp: no default destination' >&2\nexit 3");
  const struct {
    std::string command;
    std::string message;
  } cases[] = {
      {(Dir() / "no-such-printer").string(),
       (Dir() / "no-such-printer").string() + " could not be started: No such file or directory"},
      {"false", "false ended with status 1"},
      {complaining.string(), "lp: no default destination"},
  };
  SpoolerPrinter spooler;
  for (const auto& c : cases) {
    setenv("CHANGES_PRINTER", c.command.c_str(), 1);
    con.ClearWindow();
    screen.keys.Type("y\r ");
    // The key is timed to come later because a pause drops what was typed ahead of it.
    screen.keys.AddKey(' ', 1);  // the key for the pause after the report
    PrintSession(con, reading, spooler);
    EXPECT_EQ(screen.keys.KeysLeft(), 0u) << c.command;
    EXPECT_EQ(screen.TrimmedRow(23), "                            Your File was not printed")
        << c.command;
    // Five blanks of margin leave 75 of the 80 columns, and the path of the test folder can make
    // the message longer than that.
    std::string message = c.message.substr(0, 75);
    EXPECT_EQ(screen.TrimmedRow(24), "     " + message) << c.command;
    EXPECT_EQ(screen.Attr(6, 24) & 0x0F, 4) << c.command;
  }
}

// Runs of blanks and tabs count as one break and those at the ends add no empty words, so a value
// of blanks alone is the same as no value.
TEST(PrinterCommandTest, TheVariableIsSplitOnBlanksAndLpStandsInForNone) {
  unsetenv("CHANGES_PRINTER");
  EXPECT_EQ(PrinterCommand(), std::vector<std::string>{"lp"});
  setenv("CHANGES_PRINTER", " \t ", 1);
  EXPECT_EQ(PrinterCommand(), std::vector<std::string>{"lp"});
  setenv("CHANGES_PRINTER", "  lpr\t-P  desk ", 1);
  EXPECT_EQ(PrinterCommand(), (std::vector<std::string>{"lpr", "-P", "desk"}));
  // The environment belongs to the whole process, so the variable is cleared for whatever test
  // runs next.
  unsetenv("CHANGES_PRINTER");
}

}  // namespace
}  // namespace changes
