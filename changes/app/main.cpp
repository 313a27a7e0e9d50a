// Entry point of changes: the options, the terminal, and the main program.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "app/run_changes.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  using namespace changes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "Usage: changes [--help] [--version]\n"
          "A consultation of the Book of Changes on an 80 x 25 text screen.\n"
          "Run it in a terminal of at least 80 columns and 25 rows that shows UTF-8.\n"
          "Data files are looked for in the current directory, then in $CHANGES_DATA,\n"
          "then beside the program and in its installed data directory.\n"
          "Keys: type the number of a choice and Enter; Backspace corrects; Ctrl-C ends.\n");
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("changes " CHANGES_VERSION "\n");
      return 0;
    }
    std::fprintf(stderr, "changes: unknown option '%s' (try --help)\n", argv[i]);
    return 2;
  }
  if (!TerminalBackend::Available()) {
    std::fprintf(stderr, "changes: needs a terminal: standard input and output must be one\n");
    return 1;
  }
  int status = 0;
  std::string failure;
  try {
    TerminalBackend terminal;
    status = RunChanges(terminal);  // the system's print spooler and directory
  } catch (const std::exception& e) {
    // The terminal is already restored here, so the message stays readable.
    failure = e.what();
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "\nchanges: %s\n", failure.c_str());
    return 70;
  }
  return status;
}
