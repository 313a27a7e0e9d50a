// What the fuzz targets of changes share: a scratch directory as the current directory, the
// data files of the build, a printer that keeps its jobs, and the program's state reset
// between runs.
#pragma once

#include <filesystem>
#include <string_view>

#include "model/reading_record.h"
#include "platform/random_source.h"
#include "require.h"
#include "screen/console.h"
#include "testing/headless_backend.h"

namespace changes::fuzz {

// Once per process: $CHANGES_DATA names the build's data files unless it is set, a fresh
// scratch directory becomes the current directory (session files are written there), and
// sessions are printed to memory.
void SetUpProcess();

// Before each run: nothing printed. (Each run has a console and a consultation of its own.)
void ResetProgramState();

// The headless console with one difference: polling for a key after the script is used up
// ends the run after a thousand polls (the program would wait for ever), not millions.
class FuzzConsole {
 public:
  void Type(std::string_view keys) { backend_.Type(keys); }
  // The whole program on this console, printing to memory (casting by keys: no random source
  // is asked, so nothing is the one outcome).
  common::Status Run();

 private:
  struct Backend : HeadlessBackend {
    bool KeyAvailable() override;
    int emptyPolls = 0;
  };
  Backend backend_;  // outlives the console that uses it

 public:
  Console con{backend_};
  ReadingRecord reading;
};

// Every file of the scratch directory but `keep` is a session the program saved during the run:
// each must be one the recall takes back. They are removed afterwards, so that each run starts
// from the same files.
void CheckSavedSessions(std::string_view keep = {});

// Writes bytes to a file in the scratch directory (replacing it).
void WriteScratchFile(std::string_view name, std::string_view bytes);
void RemoveScratchFile(std::string_view name);

}  // namespace changes::fuzz
