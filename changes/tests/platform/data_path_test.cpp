/*
 * Checks the search for data files in a small directory tree that is built before each test and
 * removed after it.
 */
#include "platform/data_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class DataPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes that run at the same time out of each other's files.
    root = fs::temp_directory_path() / ("cdp-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Signs");
    std::ofstream(root / "Rat.sgn") << "rat";
    std::ofstream(root / "Signs" / "key.CHT") << "key";
  }
  void TearDown() override {
    // The variable belongs to the whole process and would otherwise reach later tests.
    unsetenv("CHANGES_DATA");
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(DataPathTest, MatchesEveryComponentWithoutRegardToCase) {
  EXPECT_EQ(changes::FindInDirectory(root, "RAT.SGN"), root / "Rat.sgn");
  // The backslash separates folders here, and each part is matched by itself.
  EXPECT_EQ(changes::FindInDirectory(root, "SIGNS\\KEY.CHT"), root / "Signs" / "key.CHT");
  EXPECT_FALSE(changes::FindInDirectory(root, "OX.SGN"));
  EXPECT_FALSE(changes::FindInDirectory(root, "SIGNS"));  // a folder is not a data file
}

TEST_F(DataPathTest, EnvironmentNamesTheDataDirectory) {
  setenv("CHANGES_DATA", root.c_str(), 1);
  ASSERT_EQ(changes::DataDirectories().size(), 1u);
  EXPECT_EQ(changes::FindDataFile("signs\\key.cht"), root / "Signs" / "key.CHT");
}

}  // namespace
