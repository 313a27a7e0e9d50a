// The one wiring of the whole program, used by main, the tests, the fuzz targets and the
// benchmarks alike.
#pragma once

#include "consult/cast_method.h"
#include "journal/journal_sink.h"
#include "model/reading_record.h"
#include "platform/console_backend.h"
#include "platform/random_source.h"
#include "screen/console.h"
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
  DataFiles* dataFiles = nullptr;  // unset: the data files of the run's own
};

// Runs the program from its title screen to its farewell on a console of its own shown on
// `backend`, with a consultation of its own. Nothing when it came to its farewell; otherwise
// why it could not go on: casting by coins or yarrow without a source of the settings' opens
// the system's before the run starts, and the system may have none, or fail later. What to say
// and which exit status to give is the caller's.
common::Status RunChanges(ConsoleBackend& backend, const AppSettings& settings = {});
// The same on `console` and `reading`, which start afresh (a blank screen, the display state
// and the consultation of a start) and are left as the run leaves them, for a test to read.
common::Status RunChanges(Console& console, ReadingRecord& reading,
                          const AppSettings& settings = {});

}  // namespace changes
