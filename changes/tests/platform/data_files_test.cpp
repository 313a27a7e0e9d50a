// Where the program looks for its data files.
#include "platform/data_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/testing/scratch_dir.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

TEST(DataFiles, TheVariableReplacesTheDataDirectoryBesideTheProgram) {
  const testing_files::ScratchDir scratch("changes-data-files");
  const fs::path& root = scratch.path();
  std::ofstream(root / "Judges.dat") << "judgments";

  DataFiles files;
  setenv(kDataVariable, root.c_str(), 1);
  EXPECT_EQ(files.Find("JUDGES.DAT"), root / "Judges.dat");
  EXPECT_EQ(files.Find("GLOSS.DAT"), std::nullopt);  // the build's copy is not looked at

  unsetenv(kDataVariable);
  const auto gloss = files.Find("gloss.dat");
  ASSERT_TRUE(gloss.has_value());
  EXPECT_TRUE(
      fs::equivalent(*gloss, fs::path(SUITE_BINARY_DIR) / "share" / "changes" / "GLOSS.DAT"));
}

// The folder the program was configured to install its data to lies below the install prefix,
// not at the root.
TEST(DataFiles, TheInstalledDataDirectoryLiesBelowThePrefix) {
  const std::filesystem::path dir(InstalledDataDirectory());
  EXPECT_TRUE(dir.is_absolute()) << dir;
  EXPECT_EQ(dir.filename(), "changes");
  EXPECT_NE(dir.parent_path(), dir.root_path()) << dir;
}

}  // namespace
}  // namespace changes
