// Test helpers for the session record: a fresh consultation state on the headless console, a
// working directory of the test's own, the printer and directory twins, and a judgment file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/reading_record.h"
#include "screen/headless_console.h"
#include "session/directory_listing.h"
#include "session/printer.h"

namespace changes::testing {

// The bytes of a file; empty when there is none.
std::string FileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// A recorded consultation as question entry and the typed lines leave it, before its summary:
// the one-line question "Shall I move to the coast?" (next free line 3) and the lines 6, 8, 7,
// 9, 9, 7 from the bottom: changing lines 1, 4 and 5, received index 61 (King Wen 33),
// resulting index 38 (King Wen 22).
void SetUpRecordedReading(ReadingRecord& r);

class SessionTest : public ::testing::Test {
 protected:
  SessionTest();
  ~SessionTest() override;

  // The test's working directory (current while the test runs).
  const std::filesystem::path& Dir() const { return dir_; }

  HeadlessConsole screen;
  RecordingPrinter printer;
  FixedDirectoryLister directory{{}};

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

}  // namespace changes::testing
