// The printed copy of a session: one page with the file name, both hexagrams side by side and
// the twenty lines of the session text.
#pragma once

#include <string>
#include <string_view>

#include "model/reading_record.h"
#include "screen/console.h"
#include "session/printer.h"

namespace changes {

// The page as the printer port would get it, CP437: the Epson initialise command on line 1,
// 42 lines each ended by carriage return and line feed, then a form feed. The typed text is
// as the session file keeps it (SessionLineOf).
std::string SessionPage(const ReadingRecord& reading);

// What the print spooler gets for a page: UTF-8, the initialise command dropped, the line
// ends and the form feed kept.
std::string SpoolerJob(std::string_view page);
// What it gets for the session: the page so, with the typed text whole (for text within the
// code page, SpoolerJob(SessionPage(reading))).
std::string SessionJob(const ReadingRecord& reading);

// When a session is held: the offer of a printed copy on row 22; on Y the top-of-page
// reminder and pause, then the page to the printer. A printer that fails is reported on rows
// 23 and 24 with a pause, and the program goes on.
void PrintSession(Console& con, ReadingRecord& reading, Printer& printer);

}  // namespace changes
