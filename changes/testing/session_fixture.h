// Test helpers for the session record: a consultation of the test's own on a headless console, a
// working directory of the test's own, the printer and directory twins, and a judgment file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "model/reading_record.h"
#include "testing/fixed_directory_lister.h"
#include "testing/headless_console.h"
#include "testing/recording_printer.h"
#include "testing/session_workspace.h"
#include "testing/test_name.h"

namespace changes::testing {

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() : workspace_(CurrentTestName()) {}

  // The test's working directory (current while the test runs).
  const std::filesystem::path& Dir() const { return workspace_.Dir(); }

  HeadlessConsole screen;
  Console& con = screen.con;
  ReadingRecord reading;
  RecordingPrinter printer;
  FixedDirectoryLister directory{{}};

 private:
  SessionWorkspace workspace_;
};

}  // namespace changes::testing
