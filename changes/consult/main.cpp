// Entry point of changes: the options, the terminal, and the main program.
#include <cstdio>
#include <cstring>

#include "consult/main_program.h"
#include "platform/terminal.h"
#include "screen/console.h"

int main(int argc, char** argv) {
  using namespace changes;
  // Every path through the body returns, so the first argument alone decides: `--version --help`
  // prints the version.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "Usage: changes [--help] [--version]\n"
          "A consultation of the Book of Changes on an 80 x 25 text screen.\n"
          "Run it in a terminal of at least 80 columns and 25 rows that shows UTF-8.\n"
          "Data files are looked for in the current directory, then in $CHANGES_DATA,\n"
          "then beside the program and in its installed data directory.\n");
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("changes " CHANGES_VERSION "\n");
      return 0;
    }
    std::fprintf(stderr, "changes: unknown option '%s' (try --help)\n", argv[i]);
    return 2;
  }
  // Asked before the backend is built, so redirected input or output ends with a message and
  // status 1.
  if (!TerminalBackend::Available()) {
    std::fprintf(stderr, "changes: needs a terminal: standard input and output must be one\n");
    return 1;
  }
  TerminalBackend terminal;
  Con().SetBackend(&terminal);
  MenuActions actions;
  const int status = MainProgram(actions);
  // The last frame goes out while the backend is still attached. It is then detached because
  // `terminal` is a local, destroyed on return, and the console would be left holding a pointer to
  // it.
  Con().Present();
  Con().SetBackend(nullptr);
  return status;
}
