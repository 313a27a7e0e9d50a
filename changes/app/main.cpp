// Entry point of changes: the options, the terminal, and the main program.
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "app/run_changes.h"
#include "consult/cast_method.h"
#include "platform/terminal.h"

namespace {

constexpr int kUsageError = 64;  // EX_USAGE

enum class CastOption { kNotCast, kSet, kBad };

// The option --cast METHOD (or --cast=METHOD) at argv[i]: sets `method` and moves i past the
// method's name. kNotCast for any other argument; kBad, with the message on standard error,
// when the name is missing or names no method.
CastOption ReadCastOption(int argc, char** argv, int& i, changes::CastMethod& method) {
  const std::string_view arg = argv[i];
  std::string_view name;
  if (arg == "--cast") {
    if (i + 1 == argc) {
      std::fprintf(stderr, "changes: --cast needs a method: keys, coins or yarrow\n");
      return CastOption::kBad;
    }
    name = argv[++i];
  } else if (arg.starts_with("--cast=")) {
    name = arg.substr(7);
  } else {
    return CastOption::kNotCast;
  }
  const std::optional<changes::CastMethod> named = changes::CastMethodNamed(name);
  if (!named) {
    std::fprintf(stderr, "changes: unknown casting method '%.*s': keys, coins or yarrow\n",
                 static_cast<int>(name.size()), name.data());
    return CastOption::kBad;
  }
  method = *named;
  return CastOption::kSet;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace changes;
  AppSettings settings;
  for (int i = 1; i < argc; ++i) {
    switch (ReadCastOption(argc, argv, i, settings.cast)) {
      case CastOption::kSet:
        continue;
      case CastOption::kBad:
        return kUsageError;
      case CastOption::kNotCast:
        break;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "Usage: changes [--help] [--version] [--cast METHOD]\n"
          "A consultation of the Book of Changes on an 80 x 25 text screen.\n"
          "Run it in a terminal of at least 80 columns and 25 rows that shows UTF-8.\n"
          "Data files are looked for in the current directory, then in $CHANGES_DATA,\n"
          "then beside the program and in its installed data directory.\n"
          "Keys: type the number of a choice and Enter; Backspace corrects; Ctrl-C ends.\n"
          "  --cast METHOD     how each line is cast: keys (default), coins or yarrow\n"
          "                    keys: the moment of each key press, 6 to 9 equally often\n"
          "                    coins: three coins (heads 3, tails 2) at each key press,\n"
          "                      6 and 9 each 1 in 8, 7 and 8 each 3 in 8\n"
          "                    yarrow: the yarrow stalks counted at each key press,\n"
          "                      6 1 in 16, 7 5 in 16, 8 7 in 16, 9 3 in 16\n"
          "                    coins and yarrow draw on the system's random source\n");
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
    status = RunChanges(terminal, settings);  // the system's print spooler and directory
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
