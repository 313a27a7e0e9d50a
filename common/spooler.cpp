#include "common/spooler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/posix_io.h"

extern char** environ;

namespace common {

std::vector<std::string> PrintCommand(const char* envVariable) {
  std::vector<std::string> words;
  if (const char* env = std::getenv(envVariable)) {
    std::string word;
    for (const char* p = env;; ++p) {
      if (*p == ' ' || *p == '\t' || *p == '\0') {
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (*p == '\0') break;
      } else {
        word += *p;
      }
    }
  }
  if (words.empty()) words.push_back("lp");
  return words;
}

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// How long a print command is given to end after it was asked to, when the program ends.
constexpr long kGraceMilliseconds = 2000;

// How the wait for a command ended.
struct Waited {
  Result<int> status;  // the command's wait status, or why it could not be had (waitpid's)
  int ending = 0;      // an ending signal that came during the wait, or 0
};

// Waits for the command `pid` to end, with `waited` (the ending signals and SIGCHLD) blocked.
// When an ending signal comes first, the command is asked to end (SIGTERM), and killed if it
// has not ended after the grace time; the signal is handed back with the status.
Waited WaitFor(pid_t pid, const sigset_t& waited) {
  long graceLeft = -1;  // milliseconds, once the command was asked to end
  int ending = 0;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return {status, ending};
    if (done < 0 && errno != EINTR) return {Failure(errno, "waitpid"), ending};
    timespec tick{0, 20 * 1000 * 1000};
    siginfo_t info;
    const int sig = ::sigtimedwait(&waited, &info, &tick);
    if (sig > 0 && sig != SIGCHLD && ending == 0) {
      ending = sig;
      ::kill(pid, SIGTERM);
      graceLeft = kGraceMilliseconds;
    } else if (sig < 0 && errno == EAGAIN && graceLeft >= 0) {
      graceLeft -= 20;
      if (graceLeft < 0) ::kill(pid, SIGKILL);
    }
  }
}

// An unnamed temporary file, open for reading and writing: its descriptor. A file rather than
// a pipe: a command that ends early can neither stall nor signal the program.
Result<int> TemporaryFile() {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return Failure(errno, "tmpfile");
  const int fd = ::dup(::fileno(file));
  const int error = errno;
  std::fclose(file);
  if (fd < 0) return Failure(error, "dup");
  return fd;
}

// The first line the command wrote, printable ASCII only, at most 50 characters.
std::string FirstLine(int fd) {
  char buffer[256];
  std::string line;
  if (::lseek(fd, 0, SEEK_SET) != 0) return line;
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  for (ssize_t i = 0; i < n && buffer[i] != '\n' && line.size() < 50; ++i) {
    const auto c = static_cast<unsigned char>(buffer[i]);
    line += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
  }
  return line;
}

}  // namespace

Status SubmitPrintJob(const std::vector<std::string>& command, std::string_view job) {
  if (command.empty()) return SystemError{ENOENT, "", "no print command"};
  const Result<int> madeInput = TemporaryFile();
  const Result<int> madeOutput = TemporaryFile();
  if (!madeInput || !madeOutput || !WriteAll(*madeInput, job).ok() ||
      ::lseek(*madeInput, 0, SEEK_SET) != 0) {
    if (madeInput) ::close(*madeInput);
    if (madeOutput) ::close(*madeOutput);
    return SystemError{ENOSPC, command[0], "no room for the print job"};
  }
  const int input = *madeInput, output = *madeOutput;

  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_adddup2(&actions, output, 1);
  posix_spawn_file_actions_adddup2(&actions, output, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH, SIGXFSZ}) {
    sigaddset(&defaults, sig);
  }
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // The signals that end the program are held while the command runs, so that one that comes
  // meanwhile ends the command too before it ends the program; SIGCHLD wakes the wait.
  sigset_t waited, before;
  sigemptyset(&waited);
  for (int sig : kEndingSignals) sigaddset(&waited, sig);
  sigaddset(&waited, SIGCHLD);
  ::sigprocmask(SIG_BLOCK, &waited, &before);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input);
  if (spawned != 0) {
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::close(output);
    return SystemError{spawned, command[0],
                       command[0] + " could not be started: " + std::strerror(spawned)};
  }
  const Waited ended = WaitFor(pid, waited);
  // An ending signal is given back: pending once the mask is restored, it takes its course.
  if (ended.ending != 0) ::kill(::getpid(), ended.ending);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (!ended.status) {
    ::close(output);
    return SystemError{ECHILD, command[0], command[0] + " was lost"};
  }
  const int status = *ended.status;
  const std::string said = FirstLine(output);
  ::close(output);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Ok();
  if (!said.empty()) return SystemError{0, command[0], said};
  if (WIFEXITED(status)) {
    return SystemError{0, command[0],
                       command[0] + " ended with status " + std::to_string(WEXITSTATUS(status))};
  }
  return SystemError{0, command[0], command[0] + " was stopped by a signal"};
}

}  // namespace common
