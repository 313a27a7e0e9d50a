#include "common/data_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/scratch_dir.h"

namespace common {
namespace {

namespace fs = std::filesystem;

constexpr char kVariable[] = "SUITE_TEST_DATA";

class DataPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing_files::MakeScratchDir("common-data");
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
  const std::vector<fs::path> unset = [] {
    unsetenv(kVariable);
    return DataDirectories(kVariable, "prog", "/x");
  }();
  setenv(kVariable, "", 1);  // empty counts as unset
  EXPECT_EQ(DataDirectories(kVariable, "prog", "/x"), unset);
}

TEST(XdgDataDirectories, TheXdgFoldersAndTheirDefaults) {
  using Dirs = std::vector<fs::path>;
  const struct {
    const char *dataHome, *home, *dataDirs;
    Dirs dirs;
  } cases[] = {
      {nullptr, "/home/ann", nullptr,
       Dirs{"/home/ann/.local/share/prog", "/usr/local/share/prog", "/usr/share/prog"}},
      {"", "/home/ann", "",
       Dirs{"/home/ann/.local/share/prog", "/usr/local/share/prog", "/usr/share/prog"}},
      {"/data", "/home/ann", "/opt/share:/srv/",
       Dirs{"/data/prog", "/opt/share/prog", "/srv/prog"}},
      // Relative and empty folders are left out, as is a home that is not known.
      {"data", nullptr, "share::/opt/share:", Dirs{"/opt/share/prog"}},
      {nullptr, "", "/a", Dirs{"/a/prog"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XdgDataDirectories("prog", c.dataHome, c.home, c.dataDirs), c.dirs)
        << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)") << " "
        << (c.dataDirs ? c.dataDirs : "(unset)");
  }
}

// The whole order: the XDG folders before the folder beside the program and the install
// folder, each once; and a file is found in the first folder that has it, after the current
// directory.
TEST_F(DataPathTest, TheXdgFoldersComeBeforeTheInstalledOnes) {
  const auto save = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> dataHome = save("XDG_DATA_HOME"),
                                   dataDirs = save("XDG_DATA_DIRS");
  setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
  setenv(
      "XDG_DATA_DIRS",
      ((root / "a").string() + ":relative:" + (root / "b").string() + ":" + root.string()).c_str(),
      1);
  const fs::path beside =
      fs::read_symlink("/proc/self/exe").parent_path() / ".." / "share" / "prog";
  const std::vector<fs::path> dirs = DataDirectories(kVariable, "prog", (root / "prog").string());
  EXPECT_EQ(dirs, (std::vector<fs::path>{root / "home" / "prog", root / "a" / "prog",
                                         root / "b" / "prog", root / "prog", beside}));
  for (const char* folder : {"home/prog", "a/prog", "b/prog", "prog"}) {
    fs::create_directories(root / folder);
  }
  std::ofstream(root / "b" / "prog" / "KEY.CHT") << "b";
  std::ofstream(root / "prog" / "key.cht") << "installed";
  EXPECT_EQ(FindDataFile("Key.cht", dirs), root / "b" / "prog" / "KEY.CHT");
  std::ofstream(root / "home" / "prog" / "Key.cht") << "home";
  EXPECT_EQ(FindDataFile("KEY.CHT", dirs), root / "home" / "prog" / "Key.cht");
  std::ofstream("key.cht") << "here";
  EXPECT_EQ(FindDataFile("KEY.CHT", dirs), fs::path(".") / "key.cht");

  for (const auto& [name, value] :
       {std::pair{"XDG_DATA_HOME", dataHome}, {"XDG_DATA_DIRS", dataDirs}}) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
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
