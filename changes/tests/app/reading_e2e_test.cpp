// The reading entries of the real program in a real terminal emulator: a typed hexagram
// through its four screens, the glossary over a reading leaving it unchanged, and the one-shot
// readings of --lines against the screens of the same lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/testing/shell.h"

namespace {

namespace fs = std::filesystem;
const std::string kBinary = SUITE_BINARY_DIR "/bin/changes";
using testing_shell::kPython;
using testing_shell::Quote;
using testing_shell::RunShell;

const std::string kHere = TEST_SOURCE_DIR;

class ReadingInTerminal : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_shell::HarnessUsable()) {
      GTEST_SKIP() << kPython << " has no pyte (Debian: python3-pyte)";
    }
    ASSERT_TRUE(fs::exists(SUITE_BINARY_DIR "/share/changes/JUDGES.DAT"))
        << "the texts are not packed";
  }
};

TEST_F(ReadingInTerminal, TypedHexagramThroughItsScreensAndBackToTheMenu) {
  std::string out;
  EXPECT_EQ(testing_shell::RunScenario(kHere + "/typed_reading.txt", kBinary, out), 0) << out;
}

TEST_F(ReadingInTerminal, GlossaryOverAReadingLeavesItUnchanged) {
  std::string out;
  EXPECT_EQ(RunShell(kPython + " " + Quote(kHere + "/glossary_over_reading.py") + " " +
                         Quote(kBinary) + " " + Quote(kHere + "/../../data/glossary.txt"),
                     out),
            0)
      << out;
}

TEST_F(ReadingInTerminal, OneShotReadingsHoldWhatTheScreensShow) {
  std::string out;
  EXPECT_EQ(RunShell(kPython + " " + Quote(kHere + "/one_shot_against_screens.py") + " " +
                         Quote(kBinary),
                     out),
            0)
      << out;
}

}  // namespace
