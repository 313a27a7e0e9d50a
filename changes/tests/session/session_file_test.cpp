#include "session/session_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/testing/recording_file_ops.h"
#include "common/testing/scratch_dir.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

class SessionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_files::MakeScratchDir("changes-session-file");
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  fs::path dir_, previous_;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A save writes the record beside the file, syncs it and the folder, with the signals held:
// a save without the sync fails here.
TEST_F(SessionFileTest, ASaveIsSyncedBeforeItTakesTheName) {
  std::ofstream("SESSION") << "old";
  testing_files::RecordingFileOps ops;
  ASSERT_TRUE(ReplaceSessionFile("SESSION", "record", ops).ok());
  EXPECT_EQ(ops.Log(), (std::vector<std::string>{
                           "HoldSignals", "ListFiles .", "Stat SESSION", "CreateNew <new SESSION>",
                           "Chmod", "Write", "Sync", "Close", "Link SESSION <old SESSION>",
                           "Rename <new SESSION> SESSION", "SyncDirectory .",
                           "Unlink <old SESSION>", "ReleaseSignals"}));
  EXPECT_EQ(Slurp("SESSION"), "record");
}

// A failed sync is a failed save: the old file stays, with the reason.
TEST_F(SessionFileTest, AFailedSyncKeepsTheOldFile) {
  std::ofstream("SESSION") << "old";
  testing_files::RecordingFileOps ops;
  ops.before = [](std::size_t, const testing_files::Call& call) {
    return call.op == "Sync" ? EIO : 0;
  };
  const common::Status saved = ReplaceSessionFile("SESSION", "record", ops);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().code, EIO);
  EXPECT_EQ(saved.error().subject, "SESSION");
  EXPECT_EQ(Slurp("SESSION"), "old");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"SESSION"});
}

}  // namespace
}  // namespace changes
