// Runs the real horoscope binary on scripted standard input, as a pipe gives it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace flow_test {

struct Run {
  std::string out;         // standard output
  std::string err;         // standard error
  int status = -1;         // exit status, or -1 when the program did not exit normally
  long peakKilobytes = 0;  // the program's peak resident memory
};

// How the program is started beyond its arguments, input and environment.
struct Launch {
  std::vector<int> closed;  // descriptors (0 to 2) the program starts with closed
  std::string stdoutPath;   // standard output goes to this file or device instead
  // No file the program writes grows past this many bytes (none when negative): the writes
  // beyond fail, as on a full disk (SIGXFSZ is ignored).
  long long fileSizeLimit = -1;
  // A program the horoscope is run under, with its arguments before the horoscope's path
  // ("strace", "-o", FILE): found on PATH.
  std::vector<std::string> wrapper;
};

// Runs the program in `dir` with `input` as its standard input and the extra environment
// settings `env` ("NAME=value").
Run RunHoroscope(const std::vector<std::string>& args, const std::string& input,
                 const std::filesystem::path& dir, const std::vector<std::string>& env = {},
                 const Launch& launch = {});

// Splits a transcript into its screens: a form feed stands for every clear.
std::vector<std::string> Screens(const std::string& transcript);

std::string Slurp(const std::filesystem::path& path);

// An empty directory of its own for one test, removed at the end.
class TempDir {
 public:
  explicit TempDir(const std::string& tag);
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace flow_test
