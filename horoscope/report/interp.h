// The interpretation of the Wheel of Fortune: the element of birth and the five stages of life
// in seven paragraphs.
#pragma once

#include "chart/chart_record.h"
#include "platform/stream.h"

namespace horoscope {

void ELEMENTPR(OutputStream& OUTFILE, const ChartRecord& chart);

}  // namespace horoscope
