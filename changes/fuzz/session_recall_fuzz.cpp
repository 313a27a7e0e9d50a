// A session file of arbitrary bytes: its record either is refused or survives being written
// and read again unchanged; and the recall through menu entry 5 takes or refuses it, then the
// rest of the input is typed at whatever comes next (session text, printing, the reading);
// a session saved again from there is one the recall takes back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/typed_text.h"
#include "fuzz_support.h"
#include "model/reading_record.h"
#include "model/session_record.h"
#include "testing/headless_backend.h"

using namespace changes;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // A whole record and keys after it, or (shorter) a file that is too short.
  const std::string_view file = input.substr(0, kSessionRecordSize);
  const std::string_view keys = input.substr(file.size());

  const common::Result<SessionRecord, SessionRecordFault> record = DecodeSessionRecord(file);
  if (record) {
    const std::string bytes = EncodeSessionRecord(*record);
    fuzz::Require(bytes.size() == kSessionRecordSize, "a record is 1535 bytes");
    const common::Result<SessionRecord, SessionRecordFault> again = DecodeSessionRecord(bytes);
    fuzz::Require(again && *again == *record, "a record survives writing and reading");
  }

  fuzz::ResetProgramState();
  fuzz::WriteScratchFile("S1", file);
  fuzz::FuzzConsole screen;
  screen.Type("n\r5\rS1\r");
  screen.Type(keys);
  try {
    fuzz::Require(screen.Run().ok(), "the run comes to its farewell");
  } catch (const HeadlessBackend::ScriptEnded&) {
  }
  const ReadingRecord& r = screen.reading;
  fuzz::Require(r.NextSessionLine <= kSessionTextLines, "next session line within the text");
  for (const std::string& line : r.SessionText) {
    fuzz::Require(common::TextWidth(line) <= kSessionLineMax, "session line within 75 columns");
  }
  fuzz::CheckSavedSessions("S1");
  return 0;
}
