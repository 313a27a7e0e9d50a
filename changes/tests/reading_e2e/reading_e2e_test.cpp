// The reading entries of the real program in a real terminal emulator: a typed hexagram
// through its four screens, and the glossary over a reading leaving it unchanged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kPython = "/usr/bin/python3";
const std::string kBinary = SUITE_BINARY_DIR "/bin/changes";
const std::string kHere = TEST_SOURCE_DIR;

// Wraps s in single quotes for the shell. A quote inside closes the string, adds an escaped quote
// and opens it again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs the command with both output streams sent to a file named after the process id, so that
// test processes running at once do not mix their output. Returns the exit code, or 128 plus the
// signal number when a signal ended the shell: signal 9 gives 137.
int RunShell(const std::string& command, std::string& out) {
  const fs::path log =
      fs::temp_directory_path() / ("changes_reading_e2e_" + std::to_string(getpid()));
  const int status = std::system((command + " >" + Quote(log.string()) + " 2>&1").c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  out = text.str();
  fs::remove(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ReadingInTerminal : public testing::Test {
 protected:
  void SetUp() override {
    std::string out;
    // A skip or a failed assertion here keeps the test body from running. Without the Python
    // module the test is skipped, but missing packed texts count as a failure.
    if (RunShell(kPython + " -c 'import pyte'", out) != 0) {
      GTEST_SKIP() << kPython << " has no pyte (Debian: python3-pyte)";
    }
    ASSERT_TRUE(fs::exists(SUITE_BINARY_DIR "/share/changes/JUDGES.DAT"))
        << "the texts are not packed";
  }
};

TEST_F(ReadingInTerminal, TypedHexagramThroughItsScreensAndBackToTheMenu) {
  std::string out;
  EXPECT_EQ(RunShell(kPython + " " + Quote(kHere + "/../e2e/tty_harness.py") + " " +
                         Quote(kHere + "/typed_reading.txt") + " --binary " + Quote(kBinary),
                     out),
            0)
      << out;
}

TEST_F(ReadingInTerminal, GlossaryOverAReadingLeavesItUnchanged) {
  std::string out;
  EXPECT_EQ(RunShell(kPython + " " + Quote(kHere + "/glossary_over_reading.py") + " " +
                         Quote(kBinary) + " " + Quote(kHere + "/../../data/glossary.txt"),
                     out),
            0)
      << out;
}

}  // namespace
