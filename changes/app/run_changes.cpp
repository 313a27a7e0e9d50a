#include "app/run_changes.h"

#include <optional>

#include "app/main_program.h"
#include "model/reading_record.h"
#include "screen/console.h"
#include "screen/display.h"

namespace changes {
namespace {

// The console is given the backend for the run only.
class BackendForTheRun {
 public:
  explicit BackendForTheRun(ConsoleBackend& backend) { Con().SetBackend(&backend); }
  ~BackendForTheRun() { Con().SetBackend(nullptr); }
  BackendForTheRun(const BackendForTheRun&) = delete;
  BackendForTheRun& operator=(const BackendForTheRun&) = delete;
};

}  // namespace

int RunChanges(ConsoleBackend& backend, const AppSettings& settings) {
  SpoolerPrinter spooler;
  SystemDirectoryLister system;
  Printer& printer = settings.printer != nullptr ? *settings.printer : spooler;
  DirectoryLister& directory = settings.directory != nullptr ? *settings.directory : system;
  // The system's random source is opened only for a method that draws from it.
  std::optional<SystemRandomSource> systemRandom;
  CastSettings cast{settings.cast, settings.random};
  if (cast.method != CastMethod::kKeys && cast.random == nullptr) {
    cast.random = &systemRandom.emplace();
  }

  BackendForTheRun run(backend);
  Con().Reset();
  ResetDisplayState();
  Reading() = ReadingRecord{};
  ConsultationJournal journal(settings.journal);
  const int status = MainProgram(printer, directory, cast, journal);
  Con().Present();
  return status;
}

}  // namespace changes
