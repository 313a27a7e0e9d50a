// The one wiring of the whole program, used by main, the tests, the fuzz targets and the
// benchmarks alike.
#pragma once

#include "consult/cast_method.h"
#include "journal/journal_sink.h"
#include "platform/console_backend.h"
#include "platform/random_source.h"
#include "session/directory_listing.h"
#include "session/printer.h"

namespace changes {

// What the program is run with besides its console. Not owned; unset means the system's print
// spooler, the current directory as the system lists it and, for casting by coins or yarrow,
// the system's random source. The casting method is chosen once for the run. Consultations go
// to the journal sink; unset, to none.
struct AppSettings {
  Printer* printer = nullptr;
  DirectoryLister* directory = nullptr;
  CastMethod cast = CastMethod::kKeys;
  RandomSource* random = nullptr;
  JournalSink* journal = nullptr;
};

// Runs the program from its title screen to its farewell on `backend`: the console is set to
// it and starts blank, the display and the consultation state start afresh. The console has no
// backend again afterwards, also when a backend ends the run by throwing. Returns the exit
// status. Casting by coins or yarrow without a source of the settings' opens the system's
// before the run starts; when the system has none, that throws std::runtime_error.
int RunChanges(ConsoleBackend& backend, const AppSettings& settings = {});

}  // namespace changes
