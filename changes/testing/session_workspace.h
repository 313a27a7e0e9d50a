// A session test's working directory and data, and a recorded consultation to start from.
#pragma once

#include <filesystem>
#include <string>

#include "model/reading_record.h"
#include "testing/test_files.h"

namespace changes::testing {

// A recorded consultation as question entry and the typed lines leave it, before its summary:
// the one-line question "Shall I move to the coast?" (next free line 3) and the lines 6, 8, 7,
// 9, 9, 7 from the bottom: changing lines 1, 4 and 5, received index 61 (King Wen 33),
// resulting index 38 (King Wen 22).
void SetUpRecordedReading(ReadingRecord& r);

// While it lives: an empty working directory of its own (in a scratch folder made for it and
// removed with it) is the current directory, a data directory with a judgment file whose five
// lines name their hexagram index is $CHANGES_DATA, and $CHANGES_PRINTER is unset.
class SessionWorkspace {
 public:
  explicit SessionWorkspace(const std::string& name);
  ~SessionWorkspace();
  SessionWorkspace(const SessionWorkspace&) = delete;
  SessionWorkspace& operator=(const SessionWorkspace&) = delete;
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

}  // namespace changes::testing
