#include "common/spooler.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/testing/scratch_dir.h"

namespace common {
namespace {

namespace fs = std::filesystem;

constexpr char kVariable[] = "SUITE_TEST_PRINTER";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override { root = testing_files::MakeScratchDir("common-spool"); }
  void TearDown() override {
    unsetenv(kVariable);
    fs::remove_all(root);
  }
  // A print command that runs `body` under sh.
  fs::path Script(const std::string& name, const std::string& body) {
    const fs::path path = root / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  fs::path root;
};

TEST_F(SpoolerTest, TheVariableIsSplitOnBlanksAndLpStandsInForNone) {
  unsetenv(kVariable);
  EXPECT_EQ(PrintCommand(kVariable), std::vector<std::string>{"lp"});
  setenv(kVariable, " \t ", 1);
  EXPECT_EQ(PrintCommand(kVariable), std::vector<std::string>{"lp"});
  setenv(kVariable, "  lpr\t-P  desk ", 1);
  EXPECT_EQ(PrintCommand(kVariable), (std::vector<std::string>{"lpr", "-P", "desk"}));
  setenv(kVariable, "lp -d 'a b'; rm -rf x", 1);  // no shell: quotes and ';' are plain words
  EXPECT_EQ(PrintCommand(kVariable),
            (std::vector<std::string>{"lp", "-d", "'a", "b';", "rm", "-rf", "x"}));
}

// The signal masks of /proc/self/status as numbers.
unsigned long long Mask(const std::string& status, const std::string& field) {
  const std::size_t at = status.find(field + ":\t");
  return at == std::string::npos ? ~0ull
                                 : std::stoull(status.substr(at + field.size() + 2), nullptr, 16);
}

TEST_F(SpoolerTest, TheJobIsTheCommandsInputWithDefaultSignalsAndItsArguments) {
  const fs::path printer =
      Script("printer",
             "cat > \"$(dirname \"$0\")/printed\"\necho \"$@\" > \"$(dirname \"$0\")/args\"\n"
             "cat /proc/self/status > \"$(dirname \"$0\")/status\"\n"
             "echo 'request id is desk-1'");
  // What a terminal program may have set up: signals blocked and ignored.
  sigset_t blocked, previousMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGTERM);
  sigaddset(&blocked, SIGHUP);
  ::sigprocmask(SIG_BLOCK, &blocked, &previousMask);
  void (*previousInt)(int) = ::signal(SIGINT, SIG_IGN);
  const std::string job("line 1\r\n\f\0end", 14);
  const Status printed = SubmitPrintJob({printer.string(), "-d", "desk"}, job);
  ::signal(SIGINT, previousInt);
  ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  ASSERT_TRUE(printed) << printed.error().Reason();  // what it said on success is not kept
  EXPECT_EQ(Slurp(root / "printed"), job);
  EXPECT_EQ(Slurp(root / "args"), "-d desk\n");
  const std::string status = Slurp(root / "status");
  EXPECT_EQ(Mask(status, "SigBlk"), 0u);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH}) {
    EXPECT_EQ(Mask(status, "SigIgn") >> (sig - 1) & 1, 0u) << sig;
  }
}

TEST_F(SpoolerTest, FailuresSayWhy) {
  const fs::path complaining =
      Script("complaining", "echo 'lp: no default destination' >&2\nexit 3");
  const fs::path missing = root / "no-such-printer";
  const struct {
    std::vector<std::string> command;
    std::string error;
  } cases[] = {
      {{missing.string()}, missing.string() + " could not be started: No such file or directory"},
      {{"false"}, "false ended with status 1"},
      {{complaining.string()}, "lp: no default destination"},
      {{Script("killed", "kill -9 $$").string()},
       root.string() + "/killed was stopped by a signal"},
  };
  for (const auto& c : cases) {
    const Status printed = SubmitPrintJob(c.command, "job");
    ASSERT_FALSE(printed);
    EXPECT_EQ(printed.error().Reason(), c.error);
    EXPECT_EQ(printed.error().subject, c.command[0]);
  }
}

// The program is ended by a signal while the print command hangs: the command is ended with
// it (asked with SIGTERM, killed when it ignores that), and the program still ends by that
// signal.
TEST_F(SpoolerTest, ACommandThatHangsEndsWithTheProgram) {
  for (const bool ignoresTerm : {false, true}) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(std::string(strsignal(sig)) + (ignoresTerm ? ", SIGTERM ignored" : ""));
      if (ignoresTerm && sig != SIGTERM) continue;  // one such case is slow enough
      const fs::path started = root / "started";
      fs::remove(started);
      const fs::path hanging =
          Script("hanging", std::string(ignoresTerm ? "trap '' TERM\n" : "") + "echo $$ > " +
                                started.string() + ".new\nmv " + started.string() +
                                ".new " + started.string() + "\nexec sleep 60");
      std::fflush(nullptr);
      const pid_t child = ::fork();
      if (child == 0) {
        std::signal(sig, SIG_DFL);
        (void)SubmitPrintJob({hanging.string()}, "job");
        ::_exit(0);  // not reached: the signal ends the program
      }
      for (int i = 0; i < 1000 && !fs::exists(started); ++i) ::usleep(10000);
      ASSERT_TRUE(fs::exists(started));
      const pid_t command = std::stoi(Slurp(started));
      ::kill(child, sig);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
      // The command was waited for: it is gone, not left running.
      EXPECT_EQ(::kill(command, 0), -1);
      EXPECT_EQ(errno, ESRCH);
    }
  }
}

}  // namespace
}  // namespace common
