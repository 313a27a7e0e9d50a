// Querent entry: name, sex, date and time of birth, each asked again until it is acceptable.
#pragma once

#include "chart/chart_record.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// Asks for the querent's details on `screen`, reads the answers from `input` and stores them
// in the querent fields of `chart`. A field is written only when its answer has been read in
// full and accepted. At end of input the program ends with a message and exit status 1.
void QUERENT(Input& input, Screen& screen, ChartRecord& chart);

// The exit status of a program whose input ended during querent entry.
inline constexpr int kEndOfInputExitStatus = 1;

}  // namespace horoscope
