// The real program in a real terminal emulator: a recorded consultation saved, the program
// ended and started again, the session recalled (session_record_and_recall.txt, run by the
// terminal harness).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/testing/scratch_dir.h"
#include "common/testing/shell.h"
#include "model/session_record.h"
#include "testing/test_files.h"

namespace changes {
namespace {

namespace fs = std::filesystem;
const std::string kBinary = SUITE_BINARY_DIR "/bin/changes";
using testing_shell::kPython;
using testing_shell::Quote;
using testing_shell::RunShell;

const std::string kHere = TEST_SOURCE_DIR;

TEST(SessionInTerminal, RecordedSavedEndedStartedAgainAndRecalled) {
  if (!testing_shell::HarnessUsable()) {
    GTEST_SKIP() << kPython << " has no pyte (Debian: python3-pyte)";
  }
  ASSERT_TRUE(fs::exists(SUITE_BINARY_DIR "/share/changes/JUDGES.DAT"))
      << "the texts are not packed";
  // The program saves into the current directory: one of the test's own.
  const testing_files::ScratchDir scratch("changes-session-terminal");
  const fs::path& dir = scratch.path();
  std::string out;
  EXPECT_EQ(
      RunShell("cd " + Quote(dir.string()) + " && " + kPython + " " +
                   Quote(testing_shell::kHarness) + " " +
                   Quote(kHere + "/session_record_and_recall.txt") + " --binary " + Quote(kBinary),
               out),
      0)
      << out;
  const common::Result<SessionRecord, SessionRecordFault> file =
      DecodeSessionRecord(testing::FileBytes(dir / "E2E-SESSION.SES"));
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file->Lines[0], "Shall I move to the coast?");
  EXPECT_EQ(file->Lines[6], "It looks promising.");
  EXPECT_EQ(file->NextSessionLine, 9);
  EXPECT_EQ(file->ReceivedHexagram, 61);
  EXPECT_EQ(file->ResultingHexagram, 38);
}

}  // namespace
}  // namespace changes
