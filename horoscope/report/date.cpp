#include "report/date.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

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

// Put together without printf: it is written for every chart, and formatting would cost more
// than the calculation.
void DAYNUMBERPR(OutputStream& screen, const ChartRecord& chart) {
  static constexpr std::string_view kText = "\nDate of birth in days past 1 Jan 1900 is ";
  char line[kText.size() + 16];
  std::memcpy(line, kText.data(), kText.size());
  char* end = std::to_chars(line + kText.size(), line + sizeof line - 1, chart.DAYS_DATE).ptr;
  *end++ = '\n';
  screen.Write(std::string_view(line, static_cast<size_t>(end - line)));
}

}  // namespace horoscope
