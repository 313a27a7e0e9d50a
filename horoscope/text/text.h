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
// for the end of the text, and no line feed is added after it.
std::string WRAP(std::string_view INPUT, int MAXLENGTH);

// Centres `STRING` in a field of `FIELDLEN` blanks; an odd surplus puts the extra blank after
// the text. A text longer than the field is returned as it is.
std::string STRCENTRE(int FIELDLEN, std::string_view STRING);

// Copies a DOS text file to `PRINTER`: carriage returns are dropped and a Ctrl-Z ends the text.
// The file is looked up as a data file (current directory first, names without regard to
// case). A file that cannot be read gives a message on `screen` and nothing on `PRINTER`.
void PRFILE(OutputStream& PRINTER, std::string_view FNAME, OutputStream& screen);

// Sends the Epson ESC/P left-margin command (Esc 'l' n) with the low 8 bits of `NEWMARGIN`.
void SETM(OutputStream& OUTFILE, int NEWMARGIN);

}  // namespace horoscope
