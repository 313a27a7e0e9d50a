// The compatibility chart of the querent's sex and year animal, a prepared text file.
#pragma once

#include "platform/stream.h"

namespace horoscope {

// Copies the chart file named by the sex letter and the animal ("fDragon.CHT"); a missing file
// is reported on `screen`.
void COMPAT(OutputStream& PRNPTR, char SEX, int ANIMAL, OutputStream& screen);

}  // namespace horoscope
