// The three lines that sum up a reading in the session text: the hexagram received, its
// changing lines, and the hexagram they lead to.
#pragma once

#include <array>
#include <string>

#include "model/hexagram_tables.h"
#include "model/reading_record.h"

namespace changes {

// The changing lines as a 24-character list, highest line first: each as "%3d,".
std::string ChangingLineList(const HexagramLines& receivedLines);

// The three summary lines, each at most 75 characters.
std::array<std::string, 3> ReadingSummaryLines(const HexagramLines& receivedLines,
                                               HexagramIndex received, HexagramIndex resulting);

// Unless the reading was recalled (its summary is then in the text already): the summary at
// NextSessionLine and the two lines after it, and NextSessionLine moved on by four, past a
// blank line. Lines beyond 20 are never written.
void AppendReadingSummary(ReadingRecord& reading);

}  // namespace changes
