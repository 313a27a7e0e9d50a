#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen/console.h"
#include "session/directory_listing.h"
#include "session/session_store.h"
#include "testing/session_fixture.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

class DirectoryTest : public testing::SessionTest {
 protected:
  void List(std::vector<std::string> names) {
    directory = FixedDirectoryLister(std::move(names));
    ShowDirectory(con, directory);
  }
};

TEST_F(DirectoryTest, NamesStandThreeToARowEndingFourRowsAboveTheBottom) {
  con.GotoXY(3, 10);
  con.Write("the menu");
  List({".", "..", "ABCDEFGHIJKLMNOPQRSTUVWXY", "caf\xC3\xA9.txt", "TAB\tBED", "S1.SES", "S2.SES"});
  // A name ends before its first character outside 32 to 126 and after 20 characters; a long
  // one is written over by the next name.
  EXPECT_EQ(screen.TrimmedRow(19), "               .            ..           ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(screen.TrimmedRow(20), "               caf          TAB          S1.SES");
  EXPECT_EQ(screen.TrimmedRow(21), "               S2.SES");
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
  for (int row = 1; row <= 18; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 25);
}

TEST_F(DirectoryTest, AFullLastRowIsFollowedByAnEmptyOne) {
  List({".", "..", "ONLY.SES"});
  EXPECT_EQ(screen.TrimmedRow(20), "               .            ..           ONLY.SES");
  for (int row = 21; row <= 25; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
}

TEST_F(DirectoryTest, ALongNameOverwritesTheNextColumnsUntilTheirNamesAreWritten) {
  List({"ABCDEFGHIJKLMNOPQRSTUVWXY", "..", "."});
  EXPECT_EQ(screen.TrimmedRow(20), "               ABCDEFGHIJKLM..PQRST      .");
}

TEST_F(DirectoryTest, NoEntriesLeaveAClearedScreen) {
  con.Write("the menu");
  List({});
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 4);
}

TEST_F(DirectoryTest, ALongListingScrollsOffTheTop) {
  std::vector<std::string> names;
  for (int i = 1; i <= 75; ++i) names.push_back("F" + std::to_string(i));
  List(names);
  // 25 full rows, an empty one and three more new lines: rows 1 to 20 hold names 16 to 75.
  EXPECT_EQ(screen.TrimmedRow(1), "               F16          F17          F18");
  EXPECT_EQ(screen.TrimmedRow(20), "               F73          F74          F75");
  EXPECT_EQ(screen.TrimmedRow(21), "");
}

TEST_F(DirectoryTest, TheSystemListsTheDotEntriesFirstAndTheRestInOrder) {
  testing::WriteFileBytes(Dir() / "b.ses", "");
  testing::WriteFileBytes(Dir() / "A.SES", "");
  fs::create_directory(Dir() / "sub");
  SystemDirectoryLister system;
  EXPECT_EQ(system.Entries(), (std::vector<std::string>{".", "..", "A.SES", "b.ses", "sub"}));
  fs::current_path(Dir() / "sub");
  EXPECT_EQ(system.Entries(), (std::vector<std::string>{".", ".."}));
  fs::current_path(Dir());
}

}  // namespace
}  // namespace changes
