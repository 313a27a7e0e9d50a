// How the maker of the data texts words a fault of its sources, as its messages have always
// read: the file and line when the fault names them, then what is wrong.
#pragma once

#include <string>

#include "common/source_faults.h"

namespace horoscope::texts {

// "Rat.txt line 3: trailing blank", "Ox.txt: cannot be read", "line 12: unknown sign \"Cat\""
// (a line of the chart table, whose reader is handed only the text) or the message alone.
std::string FaultWording(const common::Fault& fault);

}  // namespace horoscope::texts
