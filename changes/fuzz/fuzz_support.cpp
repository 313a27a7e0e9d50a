/*
 * Gives the fuzz targets one scratch directory and one in-memory printer per process, and runs the
 * whole program on a scripted console. SetUpProcess must come before the functions that touch
 * scratch files, since they build their paths from the directory it sets.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "app/run_changes.h"
#include "common/testing/fuzz_support.h"
#include "model/session_record.h"
#include "testing/recording_printer.h"

namespace changes::fuzz {

namespace {

std::filesystem::path scratch;
RecordingPrinter printer;

}  // namespace

void SetUpProcess() {
  if (!scratch.empty()) return;
  // The last argument 0 keeps a value that is already in the environment.
  setenv("CHANGES_DATA", CHANGES_FUZZ_DATA_DIR, 0);
  scratch = testing_fuzz::EnterScratchDirectory("changes-fuzz");
}

void ResetProgramState() { printer.jobs.clear(); }

bool FuzzConsole::Backend::KeyAvailable() {
  // Only polls in a row with no key left are counted: the 1001st throws ScriptEnded, which breaks
  // out of a program that would otherwise wait for ever.
  if (KeysLeft() > 0) {
    emptyPolls = 0;
  } else if (++emptyPolls > 1000) {
    throw ScriptEnded();
  }
  return HeadlessBackend::KeyAvailable();
}

common::Status FuzzConsole::Run() {
  return RunChanges(con, reading, AppSettings{&printer, nullptr});
}

void CheckSavedSessions(std::string_view keep) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(scratch, error)) {
    if (entry.path().filename() == keep) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Require(entry.is_regular_file(), "only session files are saved");
    Require(DecodeSessionRecord(bytes).ok(), "a saved session can be recalled");
    std::filesystem::remove_all(entry.path(), error);
  }
}

void WriteScratchFile(std::string_view name, std::string_view bytes) {
  std::ofstream out(scratch / name, std::ios::binary | std::ios::trunc);
  // Written by length, so NUL bytes in the input reach the file.
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  Require(out.good(), "scratch file written");
}

void RemoveScratchFile(std::string_view name) {
  std::error_code ignored;
  std::filesystem::remove(scratch / name, ignored);
}

}  // namespace changes::fuzz
