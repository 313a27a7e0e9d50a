// The examination of one hexagram by its number.
#pragma once

#include "model/reading_record.h"
#include "screen/console.h"

namespace changes {

// Main-menu entry 3: the list of the hexagrams, a number from 1 to 64, and an unchanging reading
// of that hexagram, shown on its hexagram screen.
void ExamineByNumber(Console& con, ReadingRecord& reading);

}  // namespace changes
