/*
 * Checks that data files are found by name whatever the letter case and with backslashes as
 * separators, first in a given directory, then through HOROSCOPE_DATA. Each test works on a fresh
 * directory tree under the system's temporary directory, deleted afterwards.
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
    root = fs::temp_directory_path() / ("hdp-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Signs");
    std::ofstream(root / "Rat.sgn") << "rat";
    std::ofstream(root / "Signs" / "key.CHT") << "key";
  }
  void TearDown() override {
    // Runs after a failed assertion too, so the variable does not leak into later tests in this
    // process.
    unsetenv("HOROSCOPE_DATA");
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(DataPathTest, MatchesEveryComponentWithoutRegardToCase) {
  EXPECT_EQ(horoscope::FindInDirectory(root, "RAT.SGN"), root / "Rat.sgn");
  EXPECT_EQ(horoscope::FindInDirectory(root, "SIGNS\\KEY.CHT"), root / "Signs" / "key.CHT");
  EXPECT_FALSE(horoscope::FindInDirectory(root, "OX.SGN"));
  EXPECT_FALSE(horoscope::FindInDirectory(root, "SIGNS"));  // a folder is not a data file
}

TEST_F(DataPathTest, EnvironmentNamesTheDataDirectory) {
  setenv("HOROSCOPE_DATA", root.c_str(), 1);
  ASSERT_EQ(horoscope::DataDirectories().size(), 1u);
  EXPECT_EQ(horoscope::FindDataFile("signs\\key.cht"), root / "Signs" / "key.CHT");
}

}  // namespace
