#include "command/one_shot.h"

#include "chart/almanac.h"
#include "chart/chart_record.h"
#include "chart/compute.h"
#include "command/querent.h"
#include "output/chart_forms.h"

namespace horoscope {

std::string ChartForm(const Options& options, OutputStream& messages) {
  const QuerentDetails& given = *options.querent;
  ChartRecord chart;
  GivenQuerent(chart, given);
  COMPUTE(chart, MONTHS(options.legacyAlmanac ? AlmanacChoice::kLegacy : AlmanacChoice::kCalendar));
  ChartIdentity identity;
  identity.name = chart.QUERENT_NAME_UTF8;  // as the dialogue keeps a typed name
  identity.born = given.born;
  identity.chartTime = given.born;  // the time at the place of birth, as given
  identity.legacyAlmanac = options.legacyAlmanac;
  switch (*options.format) {
    case ReportForm::kText:
      return ChartText(chart, messages);
    case ReportForm::kJson:
      return ChartJson(chart, identity);
    case ReportForm::kHtml:
      return ChartHtml(chart, identity, messages);
  }
  return "";
}

}  // namespace horoscope
