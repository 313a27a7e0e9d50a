#include "common/terminal_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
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
      TerminalGuard guard(options);
      guard.Enter(TerminalGuard::Raw(guard.Original()));
      if (c.end == End::kExit) std::exit(3);
      if (c.end == End::kEndAs) guard.EndAs(c.sig);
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
  TerminalGuard guard(options);
  EXPECT_THROW(TerminalGuard second(options), std::logic_error);
}

// The guard gone, the terminal and the handlers are as they were.
TEST_F(TerminalGuardTest, AGuardThatEndsPutsEverythingBack) {
  struct sigaction before {};
  ::sigaction(SIGTERM, nullptr, &before);
  {
    TerminalGuardOptions options;
    options.fd = slave_;
    TerminalGuard guard(options);
    guard.Enter(TerminalGuard::KeyAtATime(guard.Original()));
    EXPECT_FALSE(AsFound());
  }
  EXPECT_TRUE(AsFound());
  struct sigaction after {};
  ::sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace common
