// The session text on the screen, and the comments the user adds below the question and the
// reading summary.
#pragma once

#include "model/reading_record.h"
#include "screen/console.h"

namespace changes {

// Unless no session is held or being recorded: a cleared white screen with text lines 1 to 20
// on rows 1 to 20 (once question entry has ended); lines up to NextSessionLine as text behind
// four blanks, the free lines after it as numbered slots " 9:".
void ShowSessionText(Console& con, ReadingRecord& reading);

// Comment lines from NextSessionLine on, each entered below the shown text and its heading,
// until an empty line (stored and counted too) or until line 20 has been filled.
void EnterComments(Console& con, ReadingRecord& reading);

}  // namespace changes
