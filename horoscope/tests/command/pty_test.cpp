// The real program on a pseudo-terminal read by a terminal emulator: every scenario in pty/ is
// run by the terminal harness of common/testing (see its head for the scenario commands).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/shell.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Scenarios() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(TEST_SOURCE_DIR "/pty")) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Terminal : public testing::TestWithParam<std::string> {};

TEST_P(Terminal, ScenarioHolds) {
  if (!testing_shell::HarnessUsable()) GTEST_SKIP() << "python3-pyte is not installed";
  setenv("HOROSCOPE_DATA", HOROSCOPE_TESTING_DATA, 1);
  std::string out;
  EXPECT_EQ(testing_shell::RunScenario(TEST_SOURCE_DIR "/pty/" + GetParam() + ".txt",
                                       SUITE_BINARY_DIR "/bin/horoscope", out),
            0)
      << out;
  unsetenv("HOROSCOPE_DATA");
}

INSTANTIATE_TEST_SUITE_P(Pty, Terminal, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
