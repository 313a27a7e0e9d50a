#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

const std::string kPython = "/usr/bin/python3";

// Runs a scripted session in a pseudo-terminal read by a terminal emulator; returns what the
// harness prints: the screens asked for, the end of the program and the terminal's modes.
std::string Session(const std::string& steps) {
  const std::string command = kPython +
                              " " TEST_SOURCE_DIR "/pty_session.py " SUITE_BINARY_DIR
                              "/bin/horoscope " TEST_SOURCE_DIR "/../report/data " TEST_SOURCE_DIR
                              "/pty/" +
                              steps + " 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The screens of a session, each a list of 25 rows without trailing blanks.
std::vector<std::vector<std::string>> ScreensOf(const std::string& out) {
  std::vector<std::vector<std::string>> screens;
  std::vector<std::string>* current = nullptr;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    start = end + 1;
    if (line == "--- screen") {
      screens.emplace_back();
      current = &screens.back();
    } else if (line == "--- end") {
      current = nullptr;
    } else if (current != nullptr) {
      current->push_back(line);
    }
  }
  return screens;
}

bool HavePyte() { return std::system((kPython + " -c 'import pyte' 2>/dev/null").c_str()) == 0; }

TEST(Terminal, QuickFlowClearsEachScreenAndReadsKeysWithoutEcho) {
  if (!HavePyte()) GTEST_SKIP() << "python3-pyte is not installed";
  const std::string out = Session("quick_flow.txt");
  EXPECT_EQ(out.find("timed out"), std::string::npos) << out;
  const auto screens = ScreensOf(out);
  ASSERT_EQ(screens.size(), 5u) << out;
  for (const auto& screen : screens) ASSERT_EQ(screen.size(), 25u) << out;

  // The day-number line above the first key prompt.
  EXPECT_EQ(screens[0][2], "          **************  Corvalen  ****************");
  EXPECT_EQ(screens[0][19], "Date of birth in days past 1 Jan 1900 is 25769");
  EXPECT_EQ(screens[0][21], "Press any key to continue ...");

  // A cleared screen with the pillars: the key typed is not shown and needed no Enter.
  EXPECT_EQ(screens[1][0], "");
  EXPECT_EQ(screens[1][3], "Ann was born 20/7/1970 at 0815 Hours");
  EXPECT_EQ(screens[1][15], "BRANCH             V       II      VIII      XI");
  EXPECT_EQ(screens[1][17], "Press any key to continue ...");
  for (const std::string& row : screens[1]) EXPECT_EQ(row.find('x'), std::string::npos) << row;

  // The wheel: box characters in their columns (a special key counted as one key).
  EXPECT_EQ(screens[2][0], "             ┌────────────┐ ┌────────────┐");
  EXPECT_EQ(screens[2][5], "             │Opportunity │ │    Fate    │");
  EXPECT_EQ(screens[2][14], "      │   Wealth   │              │    Seal    │");
  EXPECT_EQ(screens[2][21], "                     │  Official  │");
  EXPECT_EQ(screens[2][24], "Press any key to continue ...");

  // Sign text and animal sentences on one screen, then the chart alone.
  EXPECT_EQ(screens[3][4], "THE DOG");
  EXPECT_EQ(screens[3][8], "Press any key to continue ...");
  EXPECT_EQ(screens[3][10], "Ann was born on the day of the Dragon, and so will");
  EXPECT_EQ(screens[4][0], "Compatibility of a woman born in a Dog year");
  EXPECT_EQ(screens[4][4], "Press any key to continue ...");

  EXPECT_NE(out.find("\nexit 0\nmodes icanon echo\n"), std::string::npos) << out;
}

TEST(Terminal, CtrlCEndsTheProgramAndLeavesTheTerminalAsItWas) {
  if (!HavePyte()) GTEST_SKIP() << "python3-pyte is not installed";
  for (const char* steps : {"interrupt.txt", "interrupt_at_name.txt"}) {
    const std::string out = Session(steps);
    EXPECT_EQ(out.find("timed out"), std::string::npos) << out;
    EXPECT_EQ(out.find("still running"), std::string::npos) << out;
    EXPECT_EQ(out.find("exit 0"), std::string::npos) << out;
    EXPECT_NE(out.find("\nmodes icanon echo\n"), std::string::npos) << steps << out;
  }
}

}  // namespace
