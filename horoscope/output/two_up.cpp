#include "output/two_up.h"

#include <string>
#include <vector>

#include "common/cp437.h"
#include "text/text.h"

namespace horoscope {

namespace {

// One character of a page: its bytes and the columns it takes; no bytes at the end of the page.
// In CP437 a character is a byte and a column; in UTF-8 a whole sequence and its width.
struct PageCharacter {
  std::string bytes;
  int columns = 0;
};

PageCharacter NextCharacter(std::istream& page, Encoding encoding) {
  const int first = page.get();
  if (first == std::char_traits<char>::eof()) return {};
  PageCharacter c{std::string(1, static_cast<char>(first)), 1};
  if (encoding == Encoding::kUtf8) {
    const size_t length = common::Utf8SequenceLength(static_cast<unsigned char>(first));
    while (c.bytes.size() < length && (page.peek() & 0xC0) == 0x80) {
      c.bytes += static_cast<char>(page.get());
    }
    c.columns = TextColumns(c.bytes, encoding);
  }
  return c;
}

}  // namespace

void PRINT2UP(OutputStream& OUTFILE, std::istream& LEFTFILE, std::istream& RIGHTFILE,
              Encoding encoding) {
  bool LDATA = true;
  bool RDATA = true;
  // A left character too wide for the rest of its line starts the next one.
  PageCharacter carried;
  while (LDATA || RDATA) {
    // The left page's 80 columns, one character each; the columns a wide character covers
    // after its first are empty.
    std::vector<std::string> LINEBUFFER(80, " ");
    int LPOINTER = 0;

    while (LDATA && LPOINTER < 80) {
      PageCharacter c = carried.bytes.empty() ? NextCharacter(LEFTFILE, encoding) : carried;
      carried = {};
      if (c.bytes.empty()) {
        LDATA = false;
      } else if (c.bytes == "\n") {
        break;
      } else if (c.bytes == "\t") {
        LPOINTER += 7;
      } else if (LPOINTER + c.columns > 80) {
        carried = c;
        break;
      } else if (c.columns == 0) {
        // A combining mark joins the character before it.
        int at = LPOINTER > 0 ? LPOINTER - 1 : 0;
        while (at > 0 && LINEBUFFER[at].empty()) --at;
        LINEBUFFER[at] += c.bytes;
      } else {
        LINEBUFFER[LPOINTER] = c.bytes;
        for (int k = 1; k < c.columns; ++k) LINEBUFFER[LPOINTER + k].clear();
        LPOINTER += c.columns;
      }
    }

    std::string line;
    for (const std::string& cell : LINEBUFFER) line += cell;
    if (RDATA) {
      int RPOINTER = 80;
      for (;;) {
        PageCharacter c{"\n", 1};
        if (RPOINTER < 163) {
          c = NextCharacter(RIGHTFILE, encoding);
          if (c.bytes.empty()) {
            RDATA = false;
            c = {"\n", 1};
          }
        }
        line += c.bytes;
        RPOINTER += c.columns;
        if (c.bytes == "\n") break;
      }
    } else {
      line += '\n';
    }
    // The line goes out as a C string: a NUL byte on a page ends its line there.
    const std::string_view text(line.c_str());
    if (encoding == Encoding::kUtf8) {
      OUTFILE.WriteUtf8(text);
    } else {
      OUTFILE.Write(text);
    }
    // The printer's carriage return, not text of a page; the C string of the line held it, so
    // a zero byte on the page cuts it off too.
    if (text.size() == line.size()) OUTFILE.WriteCommand("\r");
  }
}

}  // namespace horoscope
