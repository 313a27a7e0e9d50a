// The dialogue every file open goes through when it fails, and its outcome:
//
//   std::ifstream file;
//   if (!RetryOnDiskTrouble(con, [&] { file = Open(name); return file.is_open(); })) return;
#pragma once

#include "screen/console.h"

namespace changes {

enum class DiskTrouble {
  kNone,      // the attempt succeeded
  kTryAgain,  // it failed and the user answered G
  kGivenUp,   // it failed and the user answered Q
};

// After an attempt at a file: kNone at once when it succeeded; otherwise the red message in the
// active window and the answer, G or Q.
DiskTrouble CheckDiskTrouble(Console& con, bool succeeded);

// Runs `attempt` (true when it succeeded) until it succeeds or the user gives up; true when it
// succeeded.
template <typename Attempt>
bool RetryOnDiskTrouble(Console& con, Attempt&& attempt) {
  for (;;) {
    switch (CheckDiskTrouble(con, attempt())) {
      case DiskTrouble::kNone:
        return true;
      case DiskTrouble::kTryAgain:
        break;
      case DiskTrouble::kGivenUp:
        return false;
    }
  }
}

}  // namespace changes
