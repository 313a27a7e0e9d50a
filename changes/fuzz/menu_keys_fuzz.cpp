// The whole program fed arbitrary keys on a headless console: every menu entry, the cast, the
// reading screens, the glossary, the trigram panels, saving, recalling and printing a session.
// Whatever is typed, the consultation state keeps its limits, and every session saved is one
// the recall takes back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/typed_text.h"
#include "fuzz_support.h"
#include "model/reading_record.h"
#include "testing/headless_backend.h"

using namespace changes;

namespace {

void CheckReading(const ReadingRecord& r) {
  fuzz::Require(r.ReceivedHexagram <= 64 && r.ResultingHexagram <= 64, "hexagram index 0 to 64");
  for (int i = 0; i < 6; ++i) {
    fuzz::Require(r.ReceivedLines[i] <= 3, "received line code 0 to 3");
    fuzz::Require(r.ResultingLines[i] <= 3, "resulting line code 0 to 3");
  }
  fuzz::Require(r.NextSessionLine <= kSessionTextLines, "next session line within the text");
  for (const std::string& line : r.SessionText) {
    fuzz::Require(common::TextWidth(line) <= kSessionLineMax, "session line within 75 columns");
  }
  for (const std::string& line : r.Judgment) {
    fuzz::Require(line.size() <= kRecordLineMax, "judgment line within 78 characters");
  }
  for (const std::string& line : r.Page) {
    fuzz::Require(line.size() <= kRecordLineMax, "page line within 78 characters");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetProgramState();
  fuzz::FuzzConsole screen;
  screen.Type(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    fuzz::Require(screen.Run().ok(), "the run comes to its farewell");
  } catch (const HeadlessBackend::ScriptEnded&) {
  }
  CheckReading(screen.reading);
  fuzz::CheckSavedSessions();
  return 0;
}
