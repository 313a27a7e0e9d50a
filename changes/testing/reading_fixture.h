// The fixture of the reading-screen tests: a consultation of the test's own on a headless
// console with the fixture data files, and a printer twin for the end of a recorded
// consultation.
#pragma once

#include <gtest/gtest.h>

#include "model/reading_record.h"
#include "testing/headless_console.h"
#include "testing/reading_data.h"
#include "testing/recording_printer.h"
#include "testing/test_name.h"

namespace changes::testing {

// A test on the headless console with a fresh reading record and the fixture data files.
class ReadingTest : public ::testing::Test {
 protected:
  ReadingTest() : data(CurrentTestName()) {}
  HeadlessConsole screen;
  Console& con = screen.con;
  ReadingRecord reading;
  DataDir data;
  RecordingPrinter printer;  // for the end of a recorded consultation
};

}  // namespace changes::testing
