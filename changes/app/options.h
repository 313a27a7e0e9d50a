// The command line of changes: its options, the texts of --help and --version, and the exit
// statuses of the program.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/journal_command.h"
#include "common/result.h"
#include "consult/cast_method.h"

namespace changes {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;    // no terminal, or an answer that cannot be written
inline constexpr int kExitUsage = 64;     // a command line that cannot be understood
inline constexpr int kExitSoftware = 70;  // the program failed inside

// What --format writes: the reading as text or as one JSON object.
enum class ReadingForm { kText, kJson };

struct Options {
  bool help = false;     // -h, --help: the usage text on standard output, then exit 0
  bool version = false;  // --version: the version and the licence, then exit 0
  CastMethod cast = CastMethod::kKeys;  // --cast METHOD: how each line of a cast is drawn
  bool noJournal = false;                // --no-journal: this run adds nothing to the journal
  std::optional<JournalCommand> journal;  // --journal [VERB ...]: answers from the journal
  // The one-shot reading, written to standard output without a terminal: --lines NNNNNN (six
  // values 6 to 9, bottom line first) or --cast coins|yarrow with --format; --question TEXT.
  std::optional<std::array<int, 6>> lines;
  std::optional<ReadingForm> format;
  std::optional<std::string> question;
  bool oneShot = false;  // a reading is to be written: --lines, or --format with a drawn cast
};

// Reads argv[1] onward with getopt_long: "--cast METHOD" and "--cast=METHOD", a unique prefix
// of an option ("--ca"), "--" to end the options. The options, or the first fault found, in
// words for standard error. With "--journal" the words that are not options are its verb, and
// "--format" its export form.
common::Result<Options, std::string> ParseOptions(int argc, const char* const* argv);

// The answer to --help: every option on a line of its own, the environment variables, where
// the data files are looked for, and the manual page. Ends with a line feed.
std::string UsageText();
// The answer to --version: version, copyright and licence. Ends with a line feed.
std::string VersionText();
// What standard error gets for a command line that cannot be understood.
std::string UsageErrorText(std::string_view error);
// Why a run ended early: the system gave no random bytes ("no random bytes from the system:
// getrandom: Function not implemented").
std::string NoRandomBytesText(const common::SystemError& error);

// Writes an answer in full and flushes it: kExitOk, or kExitFailure with a message on standard
// error when it cannot be written (a full disk or device).
int WriteAnswer(std::FILE* out, std::string_view text);

}  // namespace changes
