// Two pages side by side on one sheet: the left page in columns 0 to 79, the right page from
// column 80.
#pragma once

#include <istream>

#include "platform/stream.h"

namespace horoscope {

// Composes and writes one line per line of the longer page, each ended by a line feed and a
// carriage return, and reads both pages to their ends. A left line stops at 80 columns (the
// rest of it becomes the next line) and a tab on the left moves 7 columns; a right line stops
// at 83 characters and keeps its tabs for the printer. The last line is 80 blanks. The pages
// are CP437, a column a byte; or, with Encoding::kUtf8, UTF-8 measured by width on a terminal
// (a character two columns wide that would cross column 80 starts the next line).
void PRINT2UP(OutputStream& OUTFILE, std::istream& LEFTFILE, std::istream& RIGHTFILE,
              Encoding encoding = Encoding::kCp437);

}  // namespace horoscope
