/*
 * Lays out report text and sends it to output streams. Wrapping and centring both measure through
 * TextColumns, so a name takes the same room in either. PRFILE gathers a file's text before
 * writing it; SETM sends a printer command.
 */
#include "text/text.h"

#include <fstream>
#include <iterator>

#include "common/typed_text.h"
#include "platform/data_files.h"

namespace horoscope {

int TextColumns(std::string_view text, Encoding encoding) {
  return static_cast<int>(encoding == Encoding::kUtf8 ? common::TextWidth(text) : text.size());
}

std::string WRAP(std::string_view INPUT, int MAXLENGTH, Encoding encoding) {
  std::string buffer;
  int LLENGTH = 0;
  size_t INPTR = 0;
  for (;;) {
    // Collect one word with its delimiter; the end of the text counts as one character.
    std::string word;
    int length = 0;
    bool last = false;
    for (;;) {
      if (INPTR >= INPUT.size() || INPUT[INPTR] == '\0') {
        ++length;
        last = true;
        break;
      }
      char c = INPUT[INPTR++];
      if (c == '\n') c = ' ';
      word += c;
      ++length;
      if (c == ' ') break;
    }
    // A word in UTF-8 takes the columns it is shown in; its blank and the end count as before.
    if (encoding == Encoding::kUtf8) {
      // Swaps bytes for columns but keeps the end's extra one: "王小明 " is 10 bytes and 7 columns,
      // so 10 becomes 7.
      length += TextColumns(word, encoding) - static_cast<int>(word.size());
    }
    // The blank counts too, so at width 10 a line holding 9 breaks even before an empty last word,
    // which counts 1.
    if (LLENGTH + length >= MAXLENGTH) {
      buffer += '\n';
      LLENGTH = 0;
    }
    buffer += word;
    LLENGTH += length;
    if (last) return buffer;
  }
}

std::string STRCENTRE(int FIELDLEN, std::string_view STRING, Encoding encoding) {
  const int length = TextColumns(STRING, encoding);
  if (length >= FIELDLEN) return std::string(STRING);
  // Division rounds down: "Earth" in 12 leaves 7, split 3 before and 4 after.
  const int BEFORE = (FIELDLEN - length) / 2;
  const int AFTER = FIELDLEN - length - BEFORE;
  std::string buffer(static_cast<size_t>(BEFORE), ' ');
  buffer += STRING;
  buffer.append(static_cast<size_t>(AFTER), ' ');
  return buffer;
}

void PRFILE(OutputStream& PRINTER, std::string_view FNAME, OutputStream& screen,
            Encoding fileEncoding) {
  std::ifstream SGNPTR;
  if (auto path = screen.Data().Find(FNAME)) SGNPTR.open(*path, std::ios::binary);
  if (!SGNPTR.is_open()) {
    // %s needs a terminating null, which a string_view need not have.
    const std::string name(FNAME);
    Print(screen, "Unable to find file \"%s\" - Cannot display info\n", name.c_str());
    return;
  }
  std::string text;
  for (std::istreambuf_iterator<char> it(SGNPTR), end; it != end; ++it) {
    const char C = *it;
    if (C == '\x1a') break;  // Ctrl-Z ends a DOS text file
    if (C != '\r') text += C;
  }
  if (fileEncoding == Encoding::kUtf8) {
    PRINTER.WriteUtf8(text);
  } else {
    PRINTER.Write(text);
  }
}

void SETM(OutputStream& OUTFILE, int NEWMARGIN) {
  // 300 goes out as 44; the explicit length of 3 keeps a zero margin byte from ending the command
  // early.
  const char command[3] = {27, 108, static_cast<char>(NEWMARGIN & 0xFF)};
  OUTFILE.WriteCommand(std::string_view(command, 3));
}

}  // namespace horoscope
