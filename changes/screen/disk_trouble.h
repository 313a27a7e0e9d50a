// The dialogue every file open goes through when it fails, and its outcome:
//
//   std::ifstream file;
//   if (!RetryOnDiskTrouble(con, [&]() -> common::StatusOf<FileTrouble> {
//         file = Open(name);
//         if (file.is_open()) return common::Ok();
//         return SystemTrouble(name, errno);
//       })) {
//     return;
//   }
#pragma once

#include <string>

#include "common/result.h"
#include "screen/console.h"

namespace changes {

enum class DiskTrouble {
  kNone,      // the attempt succeeded
  kTryAgain,  // it failed and the user answered G
  kGivenUp,   // it failed and the user answered Q
};

// A file that could not be used, as the dialogue names it: the file (UTF-8, as the user knows
// it or as it was found) and the reason (UTF-8).
struct FileTrouble {
  std::string file;
  std::string reason;
  bool operator==(const FileTrouble&) const = default;
};
// `file` with the system's text for errno `error`.
FileTrouble SystemTrouble(std::string file, int error);
// A failed call's reason: its subject (a UTF-8 path) and its reason.
FileTrouble TroubleOf(const common::SystemError& error);

// After an attempt at a file: kNone at once when it succeeded (no trouble); otherwise the
// dialogue in the active window: the file and the reason on row 3, the red message on rows 4 to
// 6, and the answer, G or Q. A wrong answer is cleared before it is asked again.
DiskTrouble CheckDiskTrouble(Console& con, const common::StatusOf<FileTrouble>& attempt);

// Runs `attempt` (a common::StatusOf<FileTrouble>) until it succeeds or the user gives up; true
// when it succeeded.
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
