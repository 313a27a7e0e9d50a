// Running a real program from a test: shell quoting, a shell command with its output captured,
// and the terminal harness (tty_harness.py beside this file) that both programs' end-to-end
// tests drive a pseudo-terminal with.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace testing_shell {

// Debian's interpreter, which has python3-pyte (a python3 earlier on PATH may lack it).
inline const std::string kPython = "/usr/bin/python3";
// SUITE_SOURCE_DIR: the source tree, which the build gives every test program.
inline const std::string kHarness = SUITE_SOURCE_DIR "/common/testing/tty_harness.py";

inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command; its exit status, with standard output and error in out. The output
// goes through a file of the call's own, made by mkstemp: a name of the process id would be
// shared with another run of the suite that has the same id (a sandbox of its own).
inline int RunShell(const std::string& command, std::string& out) {
  std::string log = (std::filesystem::temp_directory_path() / "suite_shell_XXXXXX").string();
  const int fd = ::mkstemp(log.data());
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "mkstemp " + log);
  ::close(fd);
  const int status = std::system((command + " >" + Quote(log) + " 2>&1").c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  out = text.str();
  std::filesystem::remove(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// True when the terminal harness can run here (python3-pyte installed).
inline bool HarnessUsable() {
  std::string out;
  return RunShell(kPython + " -c 'import pyte'", out) == 0;
}

// Runs a scenario file of the terminal harness against `binary`; its exit status (0 when every
// step held) with what it printed in out.
inline int RunScenario(const std::string& scenario, const std::string& binary, std::string& out) {
  return RunShell(kPython + " " + Quote(kHarness) + " " + Quote(scenario) + " --binary " +
                      Quote(binary),
                  out);
}

}  // namespace testing_shell
