// Entry point of changes: the command line, the terminal, and the main program.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/one_shot.h"
#include "app/options.h"
#include "app/run_changes.h"
#include "common/typed_text.h"
#include "journal/journal_location.h"
#include "journal/journal_sink.h"
#include "platform/monochrome.h"
#include "platform/terminal.h"

namespace changes {
namespace {

// Where the run's consultations go: the journal file at its location; none with --no-journal;
// with no location for a journal, a sink that says so at each entry, as a journal that fails
// does. Made in the branch that uses it, for the screens once the terminal is taken over.
class RunJournal {
 public:
  JournalSink* Sink(const std::optional<JournalLocation>& location, bool none) {
    if (none) return nullptr;
    if (!location) return &unplaced_;
    return &file_.emplace(*location, clock_);
  }

 private:
  SystemJournalClock clock_;
  std::optional<FileJournalSink> file_;
  UnplacedJournalSink unplaced_;
};

}  // namespace
}  // namespace changes

int main(int argc, char** argv) {
  using namespace changes;
  // A write past the file size limit (ulimit -f) fails with EFBIG, which the journal and the
  // session file report, rather than end the program with the terminal left raw and the
  // consultation lost.
  std::signal(SIGXFSZ, SIG_IGN);
  const common::Result<Options, std::string> parsed = ParseOptions(argc, argv);
  if (!parsed) {
    WriteAnswer(stderr, UsageErrorText(parsed.error()));
    return kExitUsage;
  }
  const Options& options = parsed.value();
  if (options.help) return WriteAnswer(stdout, UsageText());
  if (options.version) return WriteAnswer(stdout, VersionText());
  const std::optional<JournalLocation> journal = JournalLocationFrom(
      std::getenv("CHANGES_JOURNAL"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (options.journal) {
    if (!journal) {
      std::fprintf(stderr, "changes: no journal: neither CHANGES_JOURNAL nor HOME is set\n");
      return kExitFailure;
    }
    return RunJournalCommand(*options.journal, journal->path, stdout, stderr);
  }
  if (options.oneShot) {
    // The reading on standard output, no terminal needed; a journal that fails costs only
    // its entry.
    SystemRandomSource random;
    RunJournal run;
    const common::Result<OneShotAnswer, OneShotError> answer =
        OneShot(options, &random, run.Sink(journal, options.noJournal));
    if (!answer) {
      std::fprintf(stderr, "changes: %s\n", OneShotErrorText(answer.error()).c_str());
      return answer.error().kind == OneShotError::Kind::kNoRandomBytes ? kExitSoftware
                                                                        : kExitFailure;
    }
    if (answer->unrecorded) {
      std::fprintf(stderr, "changes: %s\n",
                   common::Utf8ToScreenUtf8(UnrecordedText(*answer->unrecorded)).c_str());
    }
    return WriteAnswer(stdout, answer->text);
  }

  if (!TerminalBackend::Available()) {
    std::fprintf(stderr, "changes: needs a terminal: standard input and output must be one\n");
    return kExitFailure;
  }
  if (!TerminalBackend::CanAddressCursor(std::getenv("TERM"))) {
    std::fprintf(stderr,
                 "changes: TERM=dumb: this terminal cannot move the cursor, as the screens need\n");
    return kExitFailure;
  }
  // Why the run ended early: the system's random source failed, or the program itself.
  std::optional<std::string> failure;
  try {
    common::Result<std::unique_ptr<TerminalBackend>> opened =
        TerminalBackend::Open(NoColourAsked(std::getenv("NO_COLOR")));
    if (!opened) {
      std::fprintf(stderr, "changes: cannot take over the terminal: %s: %s\n",
                   opened.error().subject.c_str(), opened.error().Reason().c_str());
      return kExitFailure;
    }
    TerminalBackend& terminal = **opened;
    AppSettings settings;  // the system's print spooler, directory and random source
    settings.cast = options.cast;
    RunJournal run;
    settings.journal = run.Sink(journal, options.noJournal);
    if (const common::Status ran = RunChanges(terminal, settings); !ran) {
      failure = NoRandomBytesText(ran.error());
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The terminal is already restored here, so the message stays readable.
  if (failure) {
    std::fprintf(stderr, "\nchanges: %s\n", failure->c_str());
    return kExitSoftware;
  }
  return kExitOk;
}
