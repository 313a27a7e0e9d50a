/*
 * Builds a chart file's name from the sex letter and the animal's name, then hands it to PRFILE.
 */
#include "report/compat.h"

#include <string>

#include "chart/chart_record.h"
#include "text/text.h"

namespace horoscope {

void COMPAT(OutputStream& PRNPTR, char SEX, int ANIMAL, OutputStream& screen) {
  std::string SBUF(1, SEX);
  SBUF += ANIMAL_NAME[ANIMAL];
  SBUF += ".CHT";
  PRFILE(PRNPTR, SBUF, screen);
}

}  // namespace horoscope
