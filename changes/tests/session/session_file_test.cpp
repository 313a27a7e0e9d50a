#include "session/session_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/recording_file_ops.h"
#include "common/testing/scratch_dir.h"
#include "session/session_store.h"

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

// A session file is read up to the limit asked for (all of a file of exactly that many bytes,
// that many of a longer one), or not at all: a name that is not there, a folder, a pipe (never
// waited on) each fail with their reason, about the name as typed.
TEST_F(SessionFileTest, ReadsARegularFileUpToTheLimitOrSaysWhyNot) {
  std::ofstream("FIVE") << "12345";
  for (const auto& [limit, bytes] :
       {std::pair<std::size_t, std::string>{6, "12345"}, {5, "12345"}, {4, "1234"}, {0, ""}}) {
    const common::Result<std::string> read = ReadSessionFile("FIVE", limit);
    ASSERT_TRUE(read.ok()) << limit;
    EXPECT_EQ(*read, bytes) << limit;
  }
  fs::create_directory("FOLDER");
  ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
  for (const auto& [name, code] : {std::pair<std::string, int>{"NONE", ENOENT},
                                   {"FOLDER", EISDIR},
                                   {"PIPE", EINVAL},
                                   {"FIVE/x", ENOTDIR},
                                   {"", ENOENT}}) {
    const common::Result<std::string> read = ReadSessionFile(name, 1536);
    ASSERT_FALSE(read.ok()) << name;
    EXPECT_EQ(read.error().code, code) << name;
    EXPECT_EQ(read.error().subject, name);
  }
}

// Any case of a name finds its file; when none is found, the failure is that of the name as
// typed (a folder of that name is no file, but a file under another case of it is found).
TEST_F(SessionFileTest, AnyCaseOfANameFindsItsFileOrSaysWhyTheTypedNameFails) {
  std::ofstream("ROUND") << "upper";
  fs::create_directory("dir");
  std::ofstream("DIR") << "the file";
  fs::create_directory("only");
  for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"round", "upper"},
                                    {"Round", "upper"},
                                    {"dir", "the file"}}) {
    const common::Result<std::string> read = ReadSessionFileAnyCase(name, 100);
    ASSERT_TRUE(read.ok()) << name;
    EXPECT_EQ(*read, bytes) << name;
  }
  for (const auto& [name, code] :
       {std::pair<std::string, int>{"nothing", ENOENT}, {"only", EISDIR}, {"ROUND/x", ENOTDIR}}) {
    const common::Result<std::string> read = ReadSessionFileAnyCase(name, 100);
    ASSERT_FALSE(read.ok()) << name;
    EXPECT_EQ(read.error().code, code) << name;
    EXPECT_EQ(read.error().subject, name);
  }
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
