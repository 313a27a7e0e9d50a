// Runs the real changes program without a terminal, as another program would.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"
#include "common/testing/shell.h"

namespace changes_run {

struct Outcome {
  int status = -1;
  std::string out, err;
  bool journaled = false;  // the run made a journal in its folder
};

// Runs the program with `args`, standard input from /dev/null (no terminal anywhere), in a
// scratch directory whose journal.sqlite is the journal, with the extra environment `env`
// (shell words; a CHANGES_JOURNAL there names another journal).
inline Outcome Changes(const std::vector<std::string>& args, const std::string& env = "") {
  namespace fs = std::filesystem;
  using testing_shell::Quote;
  const testing_files::ScratchDir dir("changes_one_shot");
  std::string command = "cd " + Quote(dir.path().string()) +
                        " && CHANGES_JOURNAL=journal.sqlite " + env + " " +
                        Quote(SUITE_BINARY_DIR "/bin/changes");
  for (const std::string& arg : args) command += " " + Quote(arg);
  Outcome run;
  std::string ignored;
  run.status = testing_shell::RunShell("( " + command + " </dev/null >out 2>err )", ignored);
  std::ifstream out(dir.path() / "out"), err(dir.path() / "err");
  run.out.assign(std::istreambuf_iterator<char>(out), {});
  run.err.assign(std::istreambuf_iterator<char>(err), {});
  run.journaled = fs::exists(dir.path() / "journal.sqlite");
  return run;
}

}  // namespace changes_run
