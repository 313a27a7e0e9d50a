/*
 * Runs the built program as a child process with its standard streams tied to files in a scratch
 * directory, then gathers what it wrote, its exit status and its peak memory. The input file is
 * complete before the start and the output files are read only after the wait, so neither process
 * can block on a full pipe. A transcript taken this way can then be cut into screens at its form
 * feeds.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>

#include "common/testing/scratch_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace flow_test {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TempDir::TempDir(const std::string& tag) { path_ = testing_files::MakeScratchDir("hflow-" + tag); }

TempDir::~TempDir() { fs::remove_all(path_); }

Run RunHoroscope(const std::vector<std::string>& args, const std::string& input,
                 const fs::path& dir, const std::vector<std::string>& env, const Launch& launch) {
  TempDir io("io");
  const fs::path in = io.path() / "stdin", out = io.path() / "stdout", err = io.path() / "stderr";
  std::ofstream(in, std::ios::binary) << input;

  const std::string program = SUITE_BINARY_DIR "/bin/horoscope";
  std::vector<std::string> argStrings = launch.wrapper;
  argStrings.push_back(program);
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into argStrings, which must not grow or change from here until the spawn.
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // Inherited HOROSCOPE_ settings are dropped so that the caller's shell cannot sway a test;
    // those in `env` are added afterwards and do get through.
    if (entry.rfind("HOROSCOPE_", 0) != 0) envStrings.push_back(entry);
  }
  envStrings.insert(envStrings.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string outPath = launch.stdoutPath.empty() ? out.string() : launch.stdoutPath;
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The actions run in the order added, so a descriptor listed here ends up closed although it was
  // opened above.
  for (int fd : launch.closed) posix_spawn_file_actions_addclose(&actions, fd);
  // Comes after the opens, so a relative stdoutPath is taken from the caller's directory, not from
  // `dir`.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  // The limit and the ignored signal are inherited by the program; this process has them only
  // while it starts it.
  rlimit savedLimit{};
  void (*savedSignal)(int) = nullptr;
  if (launch.fileSizeLimit >= 0) {
    ::getrlimit(RLIMIT_FSIZE, &savedLimit);
    rlimit limit = savedLimit;
    // Only the soft limit is lowered; the hard one stays, which lets the old value be restored
    // without privileges.
    limit.rlim_cur = static_cast<rlim_t>(launch.fileSizeLimit);
    savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  Run run;
  pid_t pid = 0;
  const int spawned =
      launch.wrapper.empty()
          ? posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data())
          : posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  if (launch.fileSizeLimit >= 0) {
    ::setrlimit(RLIMIT_FSIZE, &savedLimit);
    std::signal(SIGXFSZ, savedSignal);
  }
  if (spawned == 0) {
    int status = 0;
    pid_t waited;
    rusage usage{};
    while ((waited = ::wait4(pid, &status, 0, &usage)) < 0 && errno == EINTR) {
    }
    // A program ended by a signal keeps the status -1.
    if (waited == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (waited == pid) run.peakKilobytes = usage.ru_maxrss;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

std::vector<std::string> Screens(const std::string& transcript) {
  // Starts with one screen, so "a\fb" gives two and an empty transcript gives one empty screen.
  std::vector<std::string> screens(1);
  for (char c : transcript) {
    if (c == '\f')
      screens.emplace_back();
    else
      screens.back() += c;
  }
  return screens;
}

}  // namespace flow_test
