// The printed copy of a session: one page with the file name, both hexagrams side by side and
// the twenty lines of the session text.
#pragma once

#include <string>

#include "model/reading_record.h"
#include "screen/console.h"
#include "session/printer.h"

namespace changes {

// What the print spooler gets for the session: one page of 42 lines in UTF-8, each ended by
// carriage return and line feed, then a form feed. Line 1, where the printer port took the
// printer's initialise command, is empty; the typed text is whole.
std::string SessionJob(const ReadingRecord& reading);

// When a session is held: the offer of a printed copy on row 22; on Y the top-of-page
// reminder and pause, then the page to the printer. A printer that fails is reported on rows
// 23 and 24 with a pause, and the program goes on.
void PrintSession(Console& con, ReadingRecord& reading, Printer& printer);

}  // namespace changes
