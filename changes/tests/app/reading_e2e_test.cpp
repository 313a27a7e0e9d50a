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

// One line set at a time, each a test of its own so that ctest spreads them: both text files,
// no changing line, every line changing, yin and yang alike.
class OneShotAgainstScreens : public ReadingInTerminal,
                              public testing::WithParamInterface<const char*> {};

TEST_P(OneShotAgainstScreens, ReadingHoldsWhatTheScreensShow) {
  std::string out;
  EXPECT_EQ(RunShell(kPython + " " + Quote(kHere + "/one_shot_against_screens.py") + " " +
                         Quote(kBinary) + " " + GetParam(),
                     out),
            0)
      << out;
}

INSTANTIATE_TEST_SUITE_P(Lines, OneShotAgainstScreens,
                         testing::Values("796886", "987878", "777777", "888888", "666666", "999999",
                                         "678978", "969696", "877779"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
