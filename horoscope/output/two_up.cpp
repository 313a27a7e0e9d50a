#include "output/two_up.h"

namespace horoscope {

void PRINT2UP(OutputStream& OUTFILE, std::istream& LEFTFILE, std::istream& RIGHTFILE) {
  char LINEBUFFER[166];
  bool LDATA = true;
  bool RDATA = true;
  while (LDATA || RDATA) {
    for (int i = 0; i < 164; ++i) LINEBUFFER[i] = ' ';
    int LPOINTER = 0;
    int RPOINTER = 80;

    while (LDATA && LPOINTER < 80) {
      const int TEMPC = LEFTFILE.get();
      if (TEMPC == std::char_traits<char>::eof()) {
        LDATA = false;
      } else if (TEMPC == '\n') {
        break;
      } else if (TEMPC == '\t') {
        LPOINTER += 7;
      } else {
        LINEBUFFER[LPOINTER++] = static_cast<char>(TEMPC);
      }
    }

    if (RDATA) {
      for (;;) {
        int TEMPC = '\n';
        if (RPOINTER < 163) {
          TEMPC = RIGHTFILE.get();
          if (TEMPC == std::char_traits<char>::eof()) {
            RDATA = false;
            TEMPC = '\n';
          }
        }
        LINEBUFFER[RPOINTER++] = static_cast<char>(TEMPC);
        if (TEMPC == '\n') break;
      }
    } else {
      LINEBUFFER[80] = '\n';
      RPOINTER = 81;
    }
    LINEBUFFER[RPOINTER] = '\0';
    Print(OUTFILE, "%s", LINEBUFFER);
    OUTFILE.WriteCommand("\r");  // the printer's carriage return, not text of a page
  }
}

}  // namespace horoscope
