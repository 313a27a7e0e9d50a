// The instructions of main-menu entry 1: four pages from INSTRUCT.DAT.
#pragma once

#include "model/reading_record.h"
#include "screen/console.h"

namespace changes {

// Shows the four pages one after the other, each closed with a key press. A page the file
// does not hold is shown empty. False when the file could not be opened and the user gave up.
bool ShowInstructions(Console& con, ReadingRecord& reading);

}  // namespace changes
