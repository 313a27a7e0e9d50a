// The outcome of the last file open and the dialogue that every file open goes through.
//
//   do { file = Open(name); SetIoStatus(file ? 0 : 1); } while (CheckDiskTrouble());
//   if (DiskGivenUp) return;
#pragma once

namespace changes {

// True after a check that found a failed open, whatever the user answered.
extern bool DiskGivenUp;

// Records the status of a file open: 0 when it succeeded.
void SetIoStatus(int status);
// The recorded status; reading it clears it.
int IoResult();

// After a failed open: the red message in the active window and G (try again: true) or
// Q (give up: false). After a good one: false at once.
bool CheckDiskTrouble();

}  // namespace changes
