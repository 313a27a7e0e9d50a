#include "common/data_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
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

// Sets a directory's modification time back, as that of a folder nobody has just changed.
void Settle(const fs::path& dir) {
  const timespec old[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), old, 0), 0);
}

TEST_F(DataPathTest, TheFinderListsADirectoryOnceWhileItStaysUnchanged) {
  for (int i = 0; i < 50; ++i) std::ofstream(root / "here" / ("other" + std::to_string(i)));
  for (const fs::path& dir : {root / "here", root, root / "Signs"}) Settle(dir);
  DataFileFinder finder;
  const std::vector<fs::path> dirs = {root};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(finder.Find("RAT.SGN", dirs), root / "Rat.sgn");
    EXPECT_EQ(finder.Find("signs\\KEY.cht", dirs), root / "Signs" / "key.CHT");
    EXPECT_FALSE(finder.Find("OX.SGN", dirs));
  }
  // The data directory and its folder Signs, each listed once; the current directory never.
  EXPECT_EQ(finder.Listings(), 2);

  // A file added is found at once, in lower case as in upper case.
  std::ofstream("ox.sgn") << "ox";
  EXPECT_EQ(finder.Find("OX.SGN", dirs), fs::path(".") / "ox.sgn");
  // The exact name needs no listing.
  const long listings = finder.Listings();
  EXPECT_EQ(finder.Find("ox.sgn", dirs), fs::path(".") / "ox.sgn");
  EXPECT_EQ(finder.Listings(), listings);
  // A removed one is gone.
  fs::remove("ox.sgn");
  EXPECT_FALSE(finder.Find("OX.SGN", dirs));
}

// "." names another folder after a change of directory, even one whose time is the same.
// In the current directory a name is looked for as written, in lower case and in upper case,
// never in a mixed case of its own; the finder and FindDataFile alike, without a listing.
TEST_F(DataPathTest, TheCurrentDirectoryIsLookedAtInThreeCasesOnly) {
  fs::create_directories("signs");
  fs::create_directories("MIX");
  for (const char* name : {"rat.sgn", "OX.SGN", "Dog.SGN", "Pig.sgn", "signs/key.cht",
                           "MIX/Key.cht", "MIX/KEY.CHT"}) {
    std::ofstream(name) << name;
  }
  const struct {
    const char* asked;
    const char* found;  // nullptr: not in the current directory
  } cases[] = {{"Rat.SGN", "./rat.sgn"},           {"rat.sgn", "./rat.sgn"},
               {"Ox.SGN", "./OX.SGN"},             {"Dog.SGN", "./Dog.SGN"},
               {"DOG.SGN", nullptr},               {"Pig.SGN", nullptr},
               {"SIGNS\\KEY.CHT", "./signs/key.cht"}, {"Mix\\Key.cht", "./MIX/KEY.CHT"},
               {"MIX\\Key.cht", "./MIX/Key.cht"},   {"signs", nullptr},
               {"", nullptr}};
  DataFileFinder finder;
  for (const auto& c : cases) {
    const std::optional<fs::path> expected =
        c.found ? std::optional<fs::path>(c.found) : std::nullopt;
    EXPECT_EQ(FindInCurrentDirectory(c.asked), expected) << c.asked;
    EXPECT_EQ(finder.Find(c.asked, {}), expected) << c.asked;
    EXPECT_EQ(FindDataFile(c.asked, {}), expected) << c.asked;
  }
  EXPECT_EQ(finder.Listings(), 0);
}

TEST_F(DataPathTest, TheFinderTellsFoldersOfTheSameNameApart) {
  fs::create_directories(root / "other");
  std::ofstream(root / "other" / "OX.SGN") << "ox";
  const timespec same[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
  for (const fs::path& dir : {root / "here", root / "other"}) {
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), same, 0), 0);
  }
  DataFileFinder finder;
  EXPECT_FALSE(finder.Find("ox.sgn", {}));
  fs::current_path(root / "other");
  EXPECT_EQ(finder.Find("ox.sgn", {}), fs::path(".") / "OX.SGN");
}

TEST_F(DataPathTest, TheFinderFindsWhatFindInDirectoryFinds) {
  std::ofstream(root / "dog.sgn") << "a folder's own case";
  fs::create_directories(root / "Dog.SGN.d");
  DataFileFinder finder;
  for (const char* name :
       {"RAT.SGN", "rat.sgn", "Dog.SGN", "DOG.SGN", "signs/key.cht", "SIGNS\\KEY.CHT", "SIGNS",
        "Signs\\", "OX.SGN", "", "DOG.SGN.D", "here\\nothing"}) {
    EXPECT_EQ(finder.FindIn(root, name), FindInDirectory(root, name)) << name;
  }
}

}  // namespace
}  // namespace common
