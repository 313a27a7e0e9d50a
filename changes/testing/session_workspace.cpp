/*
 * Prepares the surroundings of a session test: a ready-made recorded consultation, and a scratch
 * tree whose work folder becomes the current directory and whose data folder holds a generated
 * judgment file. The current directory and the environment belong to the whole process, so two
 * workspaces must not overlap. The destructor goes back to the earlier directory and unsets the
 * variables.
 */
#include "testing/session_workspace.h"

#include <cstdlib>
#include <vector>

#include "common/testing/scratch_dir.h"
#include "model/record_format.h"

namespace changes::testing {

namespace fs = std::filesystem;

void SetUpRecordedReading(ReadingRecord& r) {
  for (int i = 1; i <= 20; ++i) r.SessionText[i] = BlankLine;
  r.SessionText[1] = "Shall I move to the coast?";
  r.NextSessionLine = 3;
  r.QuestionComplete = true;
  r.RecordingSession = true;
  r.SessionTextPresent = true;
  r.ReadingPresent = true;
  r.ReadingRecalled = false;
  // 6, 8, 7, 9, 9, 7 bottom up.
  r.ReceivedLines = {0, 2, 1, 3, 3, 1};
  // A changing line becomes the still line of the other kind: 0 (a 6) turns into 1, and 3 (a 9)
  // into 2.
  r.ResultingLines = {1, 2, 1, 2, 2, 1};
  // Yang as received: lines 3, 4, 5, 6 -> 1 + 4 + 8 + 16 + 32; after the change: 1, 3, 6.
  r.ReceivedHexagram = 61;
  r.ResultingHexagram = 1 + 1 + 4 + 32;
}

namespace {

// A judgment file whose five lines name their hexagram index.
void WriteJudgments(const fs::path& dir) {
  std::string judges;
  for (int b = 1; b <= 64; ++b) {
    std::vector<std::string> lines;
    for (int j = 1; j <= 5; ++j) {
      lines.push_back("Judgment " + std::to_string(j) + " of " + std::to_string(b));
    }
    judges += EncodeRecord(lines, kJudgmentRecord);
  }
  WriteFileBytes(dir / "JUDGES.DAT", judges);
}

}  // namespace

SessionWorkspace::SessionWorkspace(const std::string& name) {
  root_ = testing_files::MakeScratchDir("changes-session-" + name);
  dir_ = root_ / "work";
  fs::create_directories(dir_);
  fs::create_directories(root_ / "data");
  WriteJudgments(root_ / "data");
  setenv("CHANGES_DATA", (root_ / "data").c_str(), 1);
  unsetenv("CHANGES_PRINTER");
  previous_ = fs::current_path();
  fs::current_path(dir_);
}

SessionWorkspace::~SessionWorkspace() {
  // Leave the folder before it is removed. The error code below keeps a failed removal from
  // throwing out of the destructor.
  fs::current_path(previous_);
  unsetenv("CHANGES_DATA");
  unsetenv("CHANGES_PRINTER");
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

}  // namespace changes::testing
