// Running the real program from a test: shell quoting and a shell command with its output
// captured. Shared by the tests that drive the program in the terminal harness.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

inline const std::string kPython = "/usr/bin/python3";
inline const std::string kBinary = SUITE_BINARY_DIR "/bin/changes";

inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command; its exit status, with standard output and error in out.
inline int RunShell(const std::string& command, std::string& out) {
  const std::filesystem::path log =
      std::filesystem::temp_directory_path() / ("changes_e2e_" + std::to_string(::getpid()));
  const int status = std::system((command + " >" + Quote(log.string()) + " 2>&1").c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  out = text.str();
  std::filesystem::remove(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace e2e
