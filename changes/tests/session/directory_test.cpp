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

// A row of the listing as it stands: names from columns 16, 37 and 58.
std::string Row(const std::vector<std::string>& names) {
  std::string row;
  const int columns[] = {16, 37, 58};
  for (std::size_t i = 0; i < names.size(); ++i) {
    row.resize(static_cast<std::size_t>(columns[i] - 1), ' ');
    row += names[i];
  }
  return row;
}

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
  // Columns 16, 37 and 58. A name is shown up to 20 columns (a character of the code page as
  // its byte); a longer one, or one with a character the screen cannot show, is cut and marked
  // where it is cut.
  EXPECT_EQ(screen.TrimmedRow(19), Row({".", "..", "ABCDEFGHIJKLMNOPQRS\xAF"}));
  EXPECT_EQ(screen.TrimmedRow(20), Row({"caf\x82.txt", "TAB\xAF", "S1.SES"}));
  EXPECT_EQ(screen.TrimmedRow(21), Row({"S2.SES"}));
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
  for (int row = 1; row <= 18; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 25);
}

TEST_F(DirectoryTest, AFullLastRowIsFollowedByAnEmptyOne) {
  List({".", "..", "ONLY.SES"});
  EXPECT_EQ(screen.TrimmedRow(20), Row({".", "..", "ONLY.SES"}));
  for (int row = 21; row <= 25; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
}

// Names of 12, 20 and 30 characters: the first two whole, the third cut to 20 with its mark,
// and none written over another.
TEST_F(DirectoryTest, EveryNameStandsInCellsOfItsOwn) {
  const std::string twelve = "SESSION1.SES", twenty = "print_17982589288960";
  const std::string thirty = "print_1798258928896087920.out1";
  ASSERT_EQ(thirty.size(), 30u);
  for (const auto& names : {std::vector<std::string>{twelve, twenty, thirty},
                            std::vector<std::string>{thirty, twenty, twelve},
                            std::vector<std::string>{twenty, thirty, twelve}}) {
    List(names);
    std::vector<std::string> shown;
    for (const std::string& name : names) {
      shown.push_back(name.size() <= 20 ? name : name.substr(0, 19) + "\xAF");
    }
    EXPECT_EQ(screen.TrimmedRow(20), Row(shown));
  }
  EXPECT_EQ(ListedName(twenty), twenty);
  EXPECT_EQ(ListedName(thirty), thirty.substr(0, 19) + std::string(kListingCut));
  EXPECT_EQ(ListedName(std::string(21, 'x')), std::string(19, 'x') + std::string(kListingCut));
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
  EXPECT_EQ(screen.TrimmedRow(1), Row({"F16", "F17", "F18"}));
  EXPECT_EQ(screen.TrimmedRow(20), Row({"F73", "F74", "F75"}));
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
