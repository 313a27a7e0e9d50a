// Charts for the report tests, filled in by hand so that each section is tested on its own.
#pragma once

#include <string>

#include "chart/chart_record.h"

namespace testing_charts {

// The querent Ann, born 20 July 1970 at 08:15.
horoscope::ChartRecord Ann();

// A querent born 5 March 1962 at 14:30 (wheel told as matriculation).
horoscope::ChartRecord March1962(const std::string& name, char sex);

// Sets the querent's name (CP437) as QUERENT would leave it, its typed form in UTF-8 beside it.
void SetName(horoscope::ChartRecord& chart, const std::string& name);

// Sets one stage of the wheel.
void SetStage(horoscope::ChartRecord& chart, int stage, int element, int strength, int sphere);

}  // namespace testing_charts
