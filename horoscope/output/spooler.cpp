/*
 * Runs the print command as a child process for each job and waits for it to end, so that the
 * command's exit status decides whether the job counts as printed. PrinterStream strips control
 * sequences from what is written and gathers the rest in pending_; Flush submits it. The job then
 * travels through a temporary file, whose descriptor becomes the child's standard input.
 */
#include "output/spooler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"

extern char** environ;

namespace horoscope {

std::vector<std::string> PrinterCommand() {
  std::vector<std::string> words;
  if (const char* env = std::getenv("HOROSCOPE_PRINTER")) {
    std::string word;
    // The loop also visits the closing zero byte, so the last word is stored like the others.
    // Empty words are skipped: "lp  -s" gives "lp" and "-s". Quotes have no special meaning, so a
    // word cannot contain a blank.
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
  // The list is never empty, which Submit relies on when it takes the first word as the program.
  if (words.empty()) words.push_back("lp");
  return words;
}

namespace {

// Writes the whole job to an unnamed temporary file and rewinds it, to serve as the command's
// standard input: no pipe, so a command that ends early cannot stall or signal the program.
int JobFile(std::string_view job, std::string& error) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) {
    error = std::string("no temporary file for the print job (") + std::strerror(errno) + ")";
    return -1;
  }
  const bool written =
      std::fwrite(job.data(), 1, job.size(), file) == job.size() && std::fflush(file) == 0;
  // The duplicate keeps the unnamed file alive after fclose. The flush has to come before it,
  // since bytes still in the stdio buffer would not be seen through the descriptor.
  const int fd = written ? ::dup(::fileno(file)) : -1;
  std::fclose(file);
  // The duplicate shares the file position, which stands at the end of the job after writing;
  // without the rewind the command would read nothing.
  if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
    error = "the print job could not be written to a temporary file";
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool CommandSpooler::Submit(std::string_view job, std::string& error) {
  const std::vector<std::string> command = PrinterCommand();
  const int input = JobFile(job, error);
  if (input < 0) return false;

  std::vector<char*> argv;
  // These pointers lead into the strings of `command`, which must stay unchanged until the spawn.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // The error number is the return value here, not errno, and the program is looked up along PATH.
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input);
  if (spawned != 0) {
    error = "the print command \"" + command[0] + "\" could not be started (" +
            std::strerror(spawned) + ")";
    return false;
  }
  int status = 0;
  // A signal handled by this program can interrupt the wait; the child is then still running, so
  // the wait is repeated.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = "the print command \"" + command[0] + "\" was lost";
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  error = "the print command \"" + command[0] + "\" " +
          (WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                             : std::string("was stopped by a signal"));
  return false;
}

PrinterStream::~PrinterStream() { Flush(); }

void PrinterStream::Write(std::string_view text) {
  std::string kept;
  for (char c : text) {
    // escape_ is 0 in plain text, 1 after an introducer and 2 when a parameter is due. It outlives
    // the call, so a sequence split between two writes is still dropped.
    if (escape_ == 2) {  // the parameter byte of a dropped sequence
      escape_ = 0;
      continue;
    }
    if (escape_ == 1) {
      escape_ = 0;
      if ((introducer_ == 27 && c == 'l') || (introducer_ == 28 && (c == 'V' || c == 'E'))) {
        escape_ = 2;
        continue;
      }
      // Only the introducer is settled here; the current byte is still examined below. Of the
      // bytes 27, 27, 'l', 5 the first 27 is kept and the other three are dropped.
      kept += introducer_;  // not a sequence of ours: the byte stays
    }
    if (c == 27 || c == 28) {
      escape_ = 1;
      introducer_ = c;
      continue;
    }
    kept += c;
  }
  pending_ += Cp437ToUtf8(kept);
}

void PrinterStream::Flush() {
  if (pending_.empty()) return;
  std::string error;
  screen_.Flush();
  const bool printed = spooler_->Submit(pending_, error);
  pending_.clear();
  if (!printed) Print(screen_, "\nUnable to print: %s\n", error.c_str());
}

}  // namespace horoscope
