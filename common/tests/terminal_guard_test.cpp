#include "common/terminal_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace common {
namespace {

// A child takes a pseudo-terminal in raw mode under the guard and is then ended in one of the
// ways a program ends; the terminal must be back as it was, and the child ended the same way.
class TerminalGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  void TearDown() override {
    ::close(master_);
    ::close(slave_);
  }
  bool AsFound() {
    termios now{};
    ::tcgetattr(slave_, &now);
    return (now.c_lflag & ICANON) && (now.c_lflag & ECHO) && (now.c_oflag & OPOST);
  }
  // What the child wrote to its standard output (the terminal), as the terminal shows it: at
  // least `atLeast` bytes when they come within 30 s (the kernel hands a terminal's output to
  // its other side in a work queue of its own, which a loaded machine runs late), and what else
  // is there by then.
  std::string Shown(std::size_t atLeast = 0) {
    std::string shown;
    char buffer[256];
    for (int waited = 0;; ++waited) {
      for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
      if (shown.size() >= atLeast || waited == 3000) return shown;
      pollfd in{master_, POLLIN, 0};
      ::poll(&in, 1, 10);
    }
  }
  int master_ = -1;
  int slave_ = -1;
};

enum class End { kSignal, kSignalBlocked, kExit, kEndAs };

TEST_F(TerminalGuardTest, TheTerminalIsPutBackOnEveryWayOut) {
  const struct {
    End end;
    int sig;
  } cases[] = {{End::kSignal, SIGINT},         {End::kSignal, SIGTERM},
               {End::kSignal, SIGHUP},         {End::kSignal, SIGQUIT},
               {End::kSignalBlocked, SIGTERM}, {End::kExit, 0},
               {End::kEndAs, SIGHUP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.end)) + " " + strsignal(c.sig));
    Shown();
    ASSERT_TRUE(AsFound());
    std::fflush(nullptr);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(slave_, STDOUT_FILENO);
      if (c.end == End::kSignalBlocked) {  // blocked by whoever started the program
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, c.sig);
        ::sigprocmask(SIG_BLOCK, &set, nullptr);
      }
      TerminalGuardOptions options;
      options.fd = slave_;
      options.leaveOnSignal = "<signal>";
      options.leaveAtExit = "<exit>";
      options.unblock = true;
      const std::unique_ptr<TerminalGuard> guard = TerminalGuard::Take(options).value();
      guard->Enter(TerminalGuard::Raw(guard->Original()));
      if (c.end == End::kExit) std::exit(3);
      if (c.end == End::kEndAs) guard->EndAs(c.sig);
      [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    if (c.end == End::kSignal || c.end == End::kSignalBlocked) {
      char byte;
      ASSERT_EQ(::read(ready[0], &byte, 1), 1);
      ::kill(child, c.sig);
    }
    ::close(ready[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.end == End::kExit) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
      EXPECT_EQ(Shown(6), "<exit>");
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << status;
      EXPECT_EQ(Shown(8), "<signal>");
    }
    EXPECT_TRUE(AsFound());
  }
}

TEST_F(TerminalGuardTest, OneAtATime) {
  TerminalGuardOptions options;
  options.fd = slave_;
  const Result<std::unique_ptr<TerminalGuard>> guard = TerminalGuard::Take(options);
  ASSERT_TRUE(guard.ok());
  EXPECT_THROW((void)TerminalGuard::Take(options), std::logic_error);
}

// The guard gone, the terminal and the handlers are as they were.
TEST_F(TerminalGuardTest, AGuardThatEndsPutsEverythingBack) {
  struct sigaction before {};
  ::sigaction(SIGTERM, nullptr, &before);
  {
    TerminalGuardOptions options;
    options.fd = slave_;
    const std::unique_ptr<TerminalGuard> guard = TerminalGuard::Take(options).value();
    guard->Enter(TerminalGuard::KeyAtATime(guard->Original()));
    EXPECT_FALSE(AsFound());
  }
  EXPECT_TRUE(AsFound());
  struct sigaction after {};
  ::sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// The lowest descriptor not in use: the next one a call that makes one gets.
int NextDescriptor() {
  const int fd = ::dup(STDERR_FILENO);
  ::close(fd);
  return fd;
}

// A set-up call that fails: the guard is not taken, the error names the call with the
// system's reason, and nothing is left of what was done before it: the handlers are those
// found, no descriptor stays open, and a guard can be taken after it.
TEST_F(TerminalGuardTest, ASetUpThatFailsSaysWhichCallAndLeavesNothing) {
  int notATerminal[2];
  ASSERT_EQ(::pipe(notATerminal), 0);
  const struct {
    const char* what;
    int fd;
    bool noDescriptorLeft;
    const char* call;
    int code;
  } cases[] = {
      {"a pipe for a terminal", notATerminal[0], false, "tcgetattr", ENOTTY},
      {"no descriptor left for the wake pipe", slave_, true, "pipe", EMFILE},
  };
  constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    void (*before[std::size(kSignals)])(int);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      struct sigaction found {};
      ::sigaction(kSignals[i], nullptr, &found);
      before[i] = found.sa_handler;
    }
    const int next = NextDescriptor();
    TerminalGuardOptions options;
    options.fd = c.fd;
    options.unblock = true;
    options.watchResize = true;
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    if (c.noDescriptorLeft) {
      rlimit limit = saved;
      limit.rlim_cur = static_cast<rlim_t>(next);  // every descriptor below it is in use
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    Result<std::unique_ptr<TerminalGuard>> guard = TerminalGuard::Take(options);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_FALSE(guard.ok());
    EXPECT_EQ(guard.error().subject, c.call);
    EXPECT_EQ(guard.error().code, c.code);
    EXPECT_EQ(NextDescriptor(), next);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      struct sigaction found {};
      ::sigaction(kSignals[i], nullptr, &found);
      EXPECT_EQ(found.sa_handler, before[i]) << strsignal(kSignals[i]);
    }
    EXPECT_TRUE(AsFound());
    options.fd = slave_;
    EXPECT_TRUE(TerminalGuard::Take(options).ok());
  }
  ::close(notATerminal[0]);
  ::close(notATerminal[1]);
}

}  // namespace
}  // namespace common
