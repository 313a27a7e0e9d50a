// The one wiring of the whole program, used by main, the tests, the fuzz targets and the
// benchmarks alike.
#pragma once

#include "platform/console_backend.h"
#include "session/directory_listing.h"
#include "session/printer.h"

namespace changes {

// What the program is run with besides its console. Not owned; unset means the system's print
// spooler and the current directory as the system lists it.
struct AppSettings {
  Printer* printer = nullptr;
  DirectoryLister* directory = nullptr;
};

// Runs the program from its title screen to its farewell on `backend`: the console is set to
// it and starts blank, the display and the consultation state start afresh. The console has no
// backend again afterwards, also when a backend ends the run by throwing. Returns the exit
// status.
int RunChanges(ConsoleBackend& backend, const AppSettings& settings = {});

}  // namespace changes
