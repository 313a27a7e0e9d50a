#include "app/run_changes.h"

#include <optional>

#include "app/main_program.h"
#include "model/reading_record.h"

namespace changes {

std::optional<RandomFailure> RunChanges(Console& console, ReadingRecord& reading,
                                        const AppSettings& settings) {
  SpoolerPrinter spooler;
  SystemDirectoryLister system;
  Printer& printer = settings.printer != nullptr ? *settings.printer : spooler;
  DirectoryLister& directory = settings.directory != nullptr ? *settings.directory : system;
  // The system's random source is opened only for a method that draws from it.
  std::optional<SystemRandomSource> systemRandom;
  CastSettings cast{settings.cast, settings.random};
  if (cast.method != CastMethod::kKeys && cast.random == nullptr) {
    if (std::optional<RandomFailure> failure = systemRandom.emplace().Open()) return failure;
    cast.random = &*systemRandom;
  }

  reading = ReadingRecord{};
  console.Reset();
  console.Display() = DisplayState{};
  if (std::optional<RandomFailure> failure =
          MainProgram(console, reading, printer, directory, cast)) {
    return failure;
  }
  console.Present();
  return std::nullopt;
}

std::optional<RandomFailure> RunChanges(ConsoleBackend& backend, const AppSettings& settings) {
  // The console and the consultation of the run: made here and handed down to every step that
  // draws or reads them.
  Console console(backend);
  ReadingRecord reading;
  return RunChanges(console, reading, settings);
}

}  // namespace changes
