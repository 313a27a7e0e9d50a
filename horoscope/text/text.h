// Text utilities shared by the report sections and the page writer: word wrap, centring,
// copying a prepared text file, and the printer's left-margin command.
#pragma once

#include <string>
#include <string_view>

#include "platform/stream.h"

namespace horoscope {

// Breaks a paragraph into lines of fewer than `MAXLENGTH` characters at word boundaries. A word
// keeps the blank that follows it, so each line ends with a blank before its line feed; a line
// feed in the input counts as a blank; a word is never split. The last word counts one more
// for the end of the text, and no line feed is added after it. The text is CP437, a character
// a byte; or, with Encoding::kUtf8, UTF-8 measured by its width on a terminal (a Chinese
// character counts two).
std::string WRAP(std::string_view INPUT, int MAXLENGTH, Encoding encoding = Encoding::kCp437);

// Centres `STRING` in a field of `FIELDLEN` blanks; an odd surplus puts the extra blank after
// the text. A text longer than the field is returned as it is. The text is measured as WRAP
// measures it in `encoding`.
std::string STRCENTRE(int FIELDLEN, std::string_view STRING, Encoding encoding = Encoding::kCp437);

// The columns text takes: its bytes in CP437, its width on a terminal in UTF-8.
int TextColumns(std::string_view text, Encoding encoding);

// Copies a DOS text file to `PRINTER`: carriage returns are dropped and a Ctrl-Z ends the text.
// The file is looked up as a data file (current directory first, names without regard to
// case). A file that cannot be read gives a message on `screen` and nothing on `PRINTER`. The
// file holds CP437 text (the data files), or UTF-8 with Encoding::kUtf8 (page files filed so).
void PRFILE(OutputStream& PRINTER, std::string_view FNAME, OutputStream& screen,
            Encoding fileEncoding = Encoding::kCp437);

// Sends the Epson ESC/P left-margin command (Esc 'l' n) with the low 8 bits of `NEWMARGIN`.
void SETM(OutputStream& OUTFILE, int NEWMARGIN);

}  // namespace horoscope
