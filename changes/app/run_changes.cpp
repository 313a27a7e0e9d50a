#include "app/run_changes.h"

#include <optional>

#include "app/main_program.h"
#include "model/reading_record.h"

namespace changes {

common::Status RunChanges(Console& console, ReadingRecord& reading, const AppSettings& settings) {
  SpoolerPrinter spooler;
  SystemDirectoryLister system;
  Printer& printer = settings.printer != nullptr ? *settings.printer : spooler;
  DirectoryLister& directory = settings.directory != nullptr ? *settings.directory : system;
  // The system's random source is opened only for a method that draws from it.
  std::optional<SystemRandomSource> systemRandom;
  CastSettings cast{settings.cast, settings.random};
  if (cast.method != CastMethod::kKeys && cast.random == nullptr) {
    if (common::Status opened = systemRandom.emplace().Open(); !opened) return opened;
    cast.random = &*systemRandom;
  }

  if (settings.dataFiles != nullptr) console.UseDataFiles(*settings.dataFiles);
  reading = ReadingRecord{};
  console.Reset();
  console.Display() = DisplayState{};
  ConsultationJournal journal(settings.journal);
  if (common::Status ran = MainProgram(console, reading, printer, directory, cast, journal);
      !ran) {
    return ran;
  }
  console.Present();
  return common::Ok();
}

common::Status RunChanges(ConsoleBackend& backend, const AppSettings& settings) {
  // The console, the data files and the consultation of the run: made here and handed down
  // (the data files with the console) to every step that draws or reads them.
  Console console(backend);
  DataFiles dataFiles;
  console.UseDataFiles(dataFiles);
  ReadingRecord reading;
  return RunChanges(console, reading, settings);
}

}  // namespace changes
