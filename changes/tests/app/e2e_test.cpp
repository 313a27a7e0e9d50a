// The real program in a real terminal emulator: every scenario file in scenarios/ is run by
// tty_harness.py (see its head for the scenario commands), and the command-line answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "common/testing/shell.h"

namespace {

namespace fs = std::filesystem;
const std::string kBinary = SUITE_BINARY_DIR "/bin/changes";
using testing_shell::kPython;
using testing_shell::Quote;
using testing_shell::RunShell;

// Sorted, because a directory is listed in no fixed order and the tests should be registered the
// same way each time. Only the stem is kept; the test adds folder and extension again.
std::vector<std::string> Scenarios() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(TEST_SOURCE_DIR "/scenarios")) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, Holds) {
  // Without the emulator module the scenario is skipped, not failed.
  if (!testing_shell::HarnessUsable()) {
    GTEST_SKIP() << kPython << " has no pyte (Debian: python3-pyte)";
  }
  std::string out;
  EXPECT_EQ(
      testing_shell::RunScenario(TEST_SOURCE_DIR "/scenarios/" + GetParam() + ".txt", kBinary, out),
      0)
      << out;
}

INSTANTIATE_TEST_SUITE_P(Terminal, Scenario, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // GoogleTest takes only letters, digits and underscores here, so a stem
                           // like a-b becomes a_b. Stems must still differ after that change,
                           // since test names may not repeat. The cast keeps isalnum defined for
                           // bytes above 127.
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Runs the program with `arguments` (redirections included) in a subshell, so that they take
// precedence over the capture of its output; the exit status, what was captured in out.
int RunProgram(const std::string& arguments, std::string& out) {
  return RunShell("( " + Quote(kBinary) + " " + arguments + " )", out);
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
  std::string out;
  // Standard error is dropped here, so the text must come from standard output alone; the second
  // loop below checks the reverse.
  EXPECT_EQ(RunProgram("--version </dev/null 2>/dev/null", out), 0);
  EXPECT_EQ(out, changes::VersionText());
  for (const char* help : {"--help", "-h"}) {
    EXPECT_EQ(RunProgram(std::string(help) + " </dev/null 2>/dev/null", out), 0);
    EXPECT_EQ(out, changes::UsageText()) << help;
  }
  for (const char* option : {"--help", "--version"}) {
    // The order of redirections matters: standard error first takes over the captured output, and
    // only then does standard output go to /dev/null, so out holds standard error alone.
    EXPECT_EQ(RunProgram(std::string(option) + " </dev/null 2>&1 >/dev/null", out), 0);
    EXPECT_EQ(out, "") << "nothing on standard error for " << option;
  }
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  std::string out;
  for (const char* option : {"--version", "--help"}) {
    // Each write to /dev/full fails for want of space. The program has to notice this even for a
    // text short enough to wait in a buffer until the end.
    EXPECT_EQ(RunProgram(std::string(option) + " </dev/null >/dev/full", out), 1) << option;
    EXPECT_EQ(out, "changes: cannot write: No space left on device\n") << option;
  }
}

TEST(CommandLine, ACommandLineThatCannotBeUnderstoodNeedsNoTerminal) {
  std::string out;
  // With neither input nor output a terminal, status 64 instead of 1 shows that the arguments are
  // judged before the terminal is looked for.
  EXPECT_EQ(RunProgram("--bogus </dev/null 2>/dev/null", out), 64);
  EXPECT_EQ(out, "") << "nothing on standard output";
  EXPECT_EQ(RunProgram("--bogus </dev/null 2>&1 >/dev/null", out), 64);
  EXPECT_EQ(out, changes::UsageErrorText("unknown option '--bogus'"));
  // A stray argument spoils --help too: the complaint comes instead of the help text.
  EXPECT_EQ(RunProgram("--help extra </dev/null 2>&1 >/dev/null", out), 64);
  EXPECT_EQ(out, changes::UsageErrorText("unexpected argument 'extra'"));
}

TEST(CommandLine, CastOptionNamesAMethodOrEndsWithAUsageError) {
  // Method names are matched exactly, so Coins is refused; --ca is enough for --cast; a second
  // --cast without a method is an error although the first was good; after -- nothing is read as
  // an option.
  const struct {
    const char* args;
    int status;
    const char* error;  // the reason on standard error, or none when the run got as far as
                        // the terminal
  } cases[] = {
      {"--cast dice", 64, "unknown casting method 'dice': keys, coins or yarrow"},
      {"--cast=Coins", 64, "unknown casting method 'Coins': keys, coins or yarrow"},
      {"--cast=", 64, "unknown casting method '': keys, coins or yarrow"},
      {"--cast", 64, "--cast needs a method: keys, coins or yarrow"},
      {"--cast yarrow --cast", 64, "--cast needs a method: keys, coins or yarrow"},
      {"--ca", 64, "--cast needs a method: keys, coins or yarrow"},
      {"-- --cast=coins", 64, "unexpected argument '--cast=coins'"},
      // A good method is taken and the run goes on, here to the missing terminal.
      {"--cast yarrow", 1, nullptr},
      {"--cast=coins", 1, nullptr},
      {"--cast keys", 1, nullptr},
      {"--ca coins --", 1, nullptr},
  };
  for (const auto& c : cases) {
    std::string out;
    // Only the input is redirected, so out takes in both output streams and also proves that
    // nothing is printed beside the message.
    EXPECT_EQ(RunShell(Quote(kBinary) + " " + c.args + " </dev/null", out), c.status) << c.args;
    EXPECT_EQ(out, c.error != nullptr
                       ? changes::UsageErrorText(c.error)
                       : "changes: needs a terminal: standard input and output must be one\n")
        << c.args;
  }
  std::string out;
  EXPECT_EQ(RunShell(Quote(kBinary) + " --help </dev/null 2>/dev/null", out), 0);
  EXPECT_NE(out.find("\n  --cast METHOD              how each line is cast: keys (the default), "
                     "coins\n"),
            std::string::npos)
      << out;
}

TEST(CommandLine, WithoutATerminalSaysSoAndFails) {
  std::string out;
  EXPECT_EQ(RunShell(Quote(kBinary) + " </dev/null", out), 1);
  EXPECT_EQ(out, "changes: needs a terminal: standard input and output must be one\n");
  // A pipe is no terminal either; the shell answers with the status of the pipeline's last
  // command, the program.
  EXPECT_EQ(RunShell("echo 8 | " + Quote(kBinary), out), 1);
}

}  // namespace
