#include "common/data_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace common {
namespace {

namespace fs = std::filesystem;

constexpr char kVariable[] = "SUITE_TEST_DATA";

class DataPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("common-data-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Signs");
    fs::create_directories(root / "here");
    std::ofstream(root / "Rat.sgn") << "rat";
    std::ofstream(root / "Signs" / "key.CHT") << "key";
    previous = fs::current_path();
    fs::current_path(root / "here");
  }
  void TearDown() override {
    fs::current_path(previous);
    unsetenv(kVariable);
    fs::remove_all(root);
  }
  fs::path root, previous;
};

TEST_F(DataPathTest, MatchesEveryComponentWithoutRegardToCase) {
  EXPECT_EQ(FindInDirectory(root, "RAT.SGN"), root / "Rat.sgn");
  EXPECT_EQ(FindInDirectory(root, "Rat.sgn"), root / "Rat.sgn");
  EXPECT_EQ(FindInDirectory(root, "SIGNS\\KEY.CHT"), root / "Signs" / "key.CHT");
  EXPECT_EQ(FindInDirectory(root, "signs/key.cht"), root / "Signs" / "key.CHT");
  EXPECT_FALSE(FindInDirectory(root, "OX.SGN"));
  EXPECT_FALSE(FindInDirectory(root, "SIGNS"));  // a folder is not a data file
  EXPECT_FALSE(FindInDirectory(root, ""));
}

TEST_F(DataPathTest, TheCurrentDirectoryComesFirst) {
  const std::vector<fs::path> dirs = {root};
  EXPECT_EQ(FindDataFile("rat.SGN", dirs), root / "Rat.sgn");
  std::ofstream("RAT.SGN") << "mine";
  EXPECT_EQ(FindDataFile("rat.SGN", dirs), fs::path(".") / "RAT.SGN");
  EXPECT_FALSE(FindDataFile("ox.sgn", dirs));
}

TEST_F(DataPathTest, TheVariableReplacesTheOtherPlaces) {
  EXPECT_EQ(DataDirectories(kVariable, "prog", "/opt/prog/share").back(), "/opt/prog/share");
  EXPECT_EQ(DataDirectories(kVariable, "prog", "/x").front().filename(), "prog");
  setenv(kVariable, root.c_str(), 1);
  EXPECT_EQ(DataDirectories(kVariable, "prog", "/x"), std::vector<fs::path>{root});
  setenv(kVariable, "", 1);  // empty counts as unset
  EXPECT_EQ(DataDirectories(kVariable, "prog", "/x").size(), 2u);
}

}  // namespace
}  // namespace common
