// The real program on a pseudo-terminal of the test's own, for what the terminal harness cannot
// arrange: a terminal that has stopped taking output, a signal mask inherited from the starting
// process, and a terminal that goes away without a hangup signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

const std::string kBinary = SUITE_BINARY_DIR "/bin/changes";
// As the renderer sends it: the blank after it may go as an erase rather than a blank.
const std::string kColourQuestion = "Do you have a color monitor? (Y/N)";

// Long enough for any machine; a program still running then hangs.
constexpr auto kPatience = std::chrono::seconds(20);

struct Start {
  bool controllingTerminal = true;  // the terminal is the program's controlling terminal
  bool hangupBlocked = false;       // SIGHUP is blocked in the mask the program starts with
};

// The program on a new pseudo-terminal of 80 x 25; ended with SIGKILL if a test leaves it.
class ProgramOnPty {
 public:
  explicit ProgramOnPty(const Start& start) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    tcgetattr(slave_, &initial_);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      if (start.controllingTerminal) ioctl(slave_, TIOCSCTTY, 0);
      for (int fd = 0; fd <= 2; ++fd) dup2(slave_, fd);
      close(master_);
      close(slave_);
      sigset_t mask;
      sigemptyset(&mask);
      if (start.hangupBlocked) sigaddset(&mask, SIGHUP);
      sigprocmask(SIG_SETMASK, &mask, nullptr);
      const rlimit noCore{0, 0};  // SIGQUIT leaves no core file
      setrlimit(RLIMIT_CORE, &noCore);
      // A terminal that moves the cursor, as the harness gives the program, whatever the
      // shell that runs the tests has (TERM=dumb under some CI runners).
      setenv("TERM", "xterm-256color", 1);
      execl(kBinary.c_str(), kBinary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ProgramOnPty() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    CloseMaster();
    CloseSlave();
  }
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  int Slave() const { return slave_; }
  const termios& InitialMode() const { return initial_; }

  // Reads the program's output until `text` has come; false if it does not.
  bool WaitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (output_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      fd_set in;
      FD_ZERO(&in);
      FD_SET(master_, &in);
      timeval wait{0, 100'000};
      if (select(master_ + 1, &in, nullptr, nullptr, &wait) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      output_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  void Send(const std::string& keys) {
    [[maybe_unused]] const ssize_t n = write(master_, keys.data(), keys.size());
  }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  void CloseSlave() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
  }

  // The wait status once the program has ended, or nothing when it goes on running.
  std::optional<int> WaitForEnd() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  termios initial_{};
  std::string output_;
};

std::string Describe(const std::optional<int>& status) {
  if (!status) return "still running";
  if (WIFSIGNALED(*status)) return std::string("ended by ") + strsignal(WTERMSIG(*status));
  return "exited with status " + std::to_string(WEXITSTATUS(*status));
}

// The terminal stops taking output (as after XOFF): the signal still ends the program, and the
// terminal modes are back as they were.
TEST(TerminalSignals, EndTheProgramWhenTheTerminalTakesNoOutput) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    ProgramOnPty program(Start{});
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitFor(kColourQuestion));
    ASSERT_EQ(tcflow(program.Slave(), TCOOFF), 0);
    program.Send("y\r");  // the program draws the menu, and its output waits
    kill(program.Pid(), sig);
    const std::optional<int> status = program.WaitForEnd();
    tcflow(program.Slave(), TCOON);
    ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == sig) << Describe(status);
    termios now{};
    ASSERT_EQ(tcgetattr(program.Slave(), &now), 0);
    EXPECT_EQ(now.c_lflag, program.InitialMode().c_lflag);
    EXPECT_EQ(now.c_iflag, program.InitialMode().c_iflag);
    EXPECT_EQ(now.c_oflag, program.InitialMode().c_oflag);
  }
}

// The terminal goes away: with or without a hangup signal, and with SIGHUP blocked in the mask
// the program was started with, the program ends, as a hangup ends it.
TEST(TerminalSignals, TheProgramEndsWhenItsTerminalGoes) {
  const struct {
    const char* what;
    Start start;
  } cases[] = {
      {"controlling terminal", {true, false}},
      {"controlling terminal, SIGHUP blocked", {true, true}},
      {"no hangup signal: only the end of input", {false, false}},
      {"no hangup signal, SIGHUP blocked", {false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramOnPty program(c.start);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitFor(kColourQuestion));
    program.CloseSlave();
    program.CloseMaster();
    const std::optional<int> status = program.WaitForEnd();
    EXPECT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) << Describe(status);
  }
}

}  // namespace
