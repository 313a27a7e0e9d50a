// The program itself, run from a folder without data files, finds the texts the build made and
// shows the sign text and the chart of the querent on their screens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/cp437.h"
#include "common/testing/scratch_dir.h"
#include "data_files.h"

namespace datatest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Screens(const std::string& text) {
  std::vector<std::string> screens;
  std::size_t start = 0;
  for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1) {
    screens.push_back(text.substr(start, ff - start));
  }
  screens.push_back(text.substr(start));
  return screens;
}

TEST(QuickFlowTest, ShowsTheDogTextAndTheWomansDogChartFromAnyFolder) {
  const fs::path program = fs::path(SUITE_BINARY_DIR) / "bin" / "horoscope";
  ASSERT_TRUE(fs::exists(program));
  const fs::path dir = testing_files::MakeScratchDir("htexts");
  std::ofstream(dir / "input") << "Ann\nf\n20/7/70\n0815\nkkkkkkk";
  const std::string command = "cd '" + dir.string() + "' && env -u HOROSCOPE_DATA '" +
                              program.string() + "' < input > output 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir / "output", std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  fs::remove_all(dir);
  const std::string output = all.str();

  EXPECT_EQ(output.find("Unable to find file"), std::string::npos) << output;
  const std::string prompt = "\nPress any key to continue ... \n";
  const std::vector<std::string> screens = Screens(output);
  ASSERT_GE(screens.size(), 2u) << output;
  // The sign screen opens with four line feeds, the sign text and the first key prompt.
  const std::string sign = "\n\n\n\n" + common::Cp437ToUtf8(ReadAsProgram("Dog.SGN")) + prompt;
  EXPECT_EQ(screens[screens.size() - 2].substr(0, sign.size()), sign);
  // The chart has the last screen to itself, with its key prompt.
  EXPECT_EQ(screens.back(), common::Cp437ToUtf8(ReadAsProgram("fDog.CHT")) + prompt);
}

}  // namespace
}  // namespace datatest
