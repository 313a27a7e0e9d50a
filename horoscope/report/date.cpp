#include "report/date.h"

#include <string>

#include "report/querent_name.h"
#include "text/text.h"

namespace horoscope {

void DATEPR(OutputStream& OUTPTR, const ChartRecord& chart) {
  const Encoding encoding = OUTPTR.TextEncoding();
  const char* name = NameIn(encoding, chart);
  PrintIn(OUTPTR, "\n\n\n%s was born %i/%i/%i at %04i Hours\n", name, chart.DOB_DAY,
          chart.DOB_MONTH, 1900 + chart.DOB_YEAR, chart.DOB_MIN);
  std::string BUFFER = name;
  BUFFER += " was born in the year of the ";
  BUFFER += ANIMAL_NAME[chart.YEAR_ANIMAL];
  BUFFER += " on the day of the ";
  BUFFER += ANIMAL_NAME[chart.DAY_ANIMAL];
  BUFFER += " in the month of the ";
  BUFFER += ANIMAL_NAME[chart.MONTH_ANIMAL];
  BUFFER += ".";
  PrintIn(OUTPTR, "\n%s\n", WRAP(BUFFER, 52, encoding).c_str());
}

}  // namespace horoscope
