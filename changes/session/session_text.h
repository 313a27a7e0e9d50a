// The session text on the screen, and the comments the user adds below the question and the
// reading summary.
#pragma once

namespace changes {

// Unless no session is held or being recorded: a cleared white screen with text lines 1 to 20
// on rows 1 to 20 (once question entry has ended); lines up to NextSessionLine as text behind
// four blanks, the free lines after it as numbered slots " 9:".
void ShowSessionText();

// Comment lines from NextSessionLine on, each entered below the shown text and its heading,
// until an empty line (stored and counted too) or until line 20 has been filled.
void EnterComments();

}  // namespace changes
