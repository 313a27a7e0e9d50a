// The terminal backend on a pseudo-terminal: lines with the terminal's echo, a key without
// echo and without Enter, escape sequences as one key, the settings put back afterwards, when
// Ctrl-C ends the program and while it is suspended.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/input.h"

namespace horoscope {
namespace {

class TerminalTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    ::close(master_);
    ::close(slave_);
  }
  void Type(const std::string& text) {
    ASSERT_EQ(::write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // What the terminal shows back: at least `atLeast` bytes when they come within 30 s (the
  // kernel echoes in a work queue of its own, which a loaded machine runs late), and what else
  // comes within 50 ms.
  std::string Echo(size_t atLeast = 0) {
    std::string shown;
    char buffer[256];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      fd_set set;
      FD_ZERO(&set);
      FD_SET(master_, &set);
      const bool waiting = shown.size() < atLeast && std::chrono::steady_clock::now() < deadline;
      struct timeval wait = {0, waiting ? 100000 : 50000};
      const int ready = ::select(master_ + 1, &set, nullptr, nullptr, &wait);
      if (ready < 0) break;
      if (ready == 0) {
        if (waiting) continue;
        break;
      }
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      shown.append(buffer, static_cast<size_t>(n));
    }
    return shown;
  }
  // Types `text` once the input waits for a key, as a person would, and returns the key read.
  std::string KeyTyped(Input& input, const std::string& text) {
    std::thread typist([&] {
      WaitWhileCanonical();
      Type(text);
    });
    std::string key = input.ReadKey();
    typist.join();
    return key;
  }
  // Waits (up to 30 s: a loaded machine may run the reader late) until the terminal has left
  // line mode.
  void WaitWhileCanonical() {
    for (int i = 0; i < 15000 && Canonical(); ++i) ::usleep(2000);
  }
  bool Canonical() {
    struct termios settings;
    ::tcgetattr(slave_, &settings);
    return (settings.c_lflag & ICANON) && (settings.c_lflag & ECHO);
  }

  int master_ = -1;
  int slave_ = -1;
};

TEST_F(TerminalTest, LinesAreEchoedKeysAreNot) {
  Input input(MakeTerminalSource(slave_).value());
  Type("Ann\n");
  const std::optional<InputText> line = input.ReadLine(82);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, "Ann");
  EXPECT_EQ(Echo(5), "Ann\r\n");
  EXPECT_EQ(KeyTyped(input, "k"), "k");
  EXPECT_EQ(KeyTyped(input, "\x1b[A"), "\x1b[A");
  EXPECT_EQ(KeyTyped(input, "\x1b[15~"), "\x1b[15~");
  EXPECT_EQ(KeyTyped(input, "\x1bOP"), "\x1bOP");
  EXPECT_EQ(KeyTyped(input, "\x1b"), "\x1b");  // a lone Esc after a short wait
  EXPECT_EQ(KeyTyped(input, "\xc3\xa9"), "\x82");
  EXPECT_EQ(Echo(), "");
  EXPECT_TRUE(Canonical());
}

TEST_F(TerminalTest, CtrlCDuringAKeyWaitRestoresTheTerminal) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Input input(MakeTerminalSource(slave_).value());
    input.ReadKey();
    ::_exit(0);
  }
  // Wait until the child has the terminal in key mode, then interrupt it.
  WaitWhileCanonical();
  ASSERT_FALSE(Canonical());
  ::kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(Canonical());
}

TEST_F(TerminalTest, SuspendDuringAKeyWaitHandsBackTheTerminalAndResumes) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A process group of its own, whose parent stands outside it, is not orphaned, so the stop
    // is honoured however the test itself was started (a shell without job control, CI).
    ::setpgid(0, 0);
    Input input(MakeTerminalSource(slave_).value());
    ::_exit(input.ReadKey() == "k" ? 0 : 1);
  }
  WaitWhileCanonical();
  ASSERT_FALSE(Canonical());
  ::kill(child, SIGTSTP);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  EXPECT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(Canonical());
  ::kill(child, SIGCONT);
  WaitWhileCanonical();
  EXPECT_FALSE(Canonical());
  Type("k");
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(Canonical());
}

}  // namespace
}  // namespace horoscope
