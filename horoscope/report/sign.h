// The animal signs: the prepared text of the year animal and the sentences on how the month
// and day animals modify it.
#pragma once

#include "chart/chart_record.h"
#include "platform/stream.h"

namespace horoscope {

// Four line feeds, then the sign file of the year animal ("Dog.SGN"). A missing file is
// reported on `screen`.
void SIGNPR(OutputStream& PRNPTR, const ChartRecord& chart, OutputStream& screen);

// The sentences for the chart's `ANIMAL_CASE`; an unknown case gives a message on `screen` and
// nothing on `OUTFILE`.
void ANIMAL_CASES(OutputStream& OUTFILE, const ChartRecord& chart, OutputStream& screen);

// One wrapped paragraph each, on how `ANIMAL` modifies the querent's character.
void DAY_ANIMPR(OutputStream& OUTFILE, const ChartRecord& chart, int ANIMAL);
void MONTH_ANIMPR(OutputStream& OUTFILE, const ChartRecord& chart, int ANIMAL);
void DAYMONTHPR(OutputStream& OUTFILE, const ChartRecord& chart, int ANIMAL);
void SAMEMONTHPR(OutputStream& OUTFILE, const ChartRecord& chart, int ANIMAL);
void SAMEDAYPR(OutputStream& OUTFILE, const ChartRecord& chart, int ANIMAL);

}  // namespace horoscope
