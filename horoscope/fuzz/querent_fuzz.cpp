// The querent dialogue fed arbitrary input: whatever it accepts must be a chart COMPUTE can
// take, and every report section of that chart is then written to memory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "chart/chart_record.h"
#include "chart/compute.h"
#include "command/querent.h"
#include "common/cp437.h"
#include "fuzz_support.h"
#include "platform/input.h"
#include "platform/stream.h"
#include "report/compat.h"
#include "report/date.h"
#include "report/interp.h"
#include "report/pillar.h"
#include "report/sign.h"
#include "report/stem.h"
#include "report/wheel.h"
#include "testing/memory_screen.h"
#include "testing/string_input.h"

using namespace horoscope;

namespace {

// Checks what QUERENT stored before COMPUTE reads it. The terminators are checked first, because
// the later checks read the names as C strings and would run past an array without one.
void CheckAccepted(const ChartRecord& chart, YearDigits years) {
  fuzz::Require(chart.QUERENT_SEX == 'm' || chart.QUERENT_SEX == 'f', "sex is m or f");
  fuzz::Require(std::memchr(chart.LINE_BUFFER, 0, sizeof chart.LINE_BUFFER) != nullptr,
                "name line terminated");
  fuzz::Require(std::memchr(chart.QUERENT_NAME, 0, sizeof chart.QUERENT_NAME) != nullptr,
                "name terminated");
  fuzz::Require(std::memchr(chart.QUERENT_NAME_UTF8, 0, sizeof chart.QUERENT_NAME_UTF8) != nullptr,
                "typed name terminated");
  // The typed name is UTF-8 and its CP437 form is the name the code page 437 text holds.
  for (std::string_view rest = chart.QUERENT_NAME_UTF8; !rest.empty();) {
    char32_t c = 0;
    // The result of DecodeUtf8 is the number of bytes to drop, so the loop takes one character at
    // a time until nothing is left.
    rest.remove_prefix(common::DecodeUtf8(rest, c));
    fuzz::Require(c != common::kNotUtf8, "typed name is UTF-8");
  }
  fuzz::Require(common::Utf8ToCp437(chart.QUERENT_NAME_UTF8) == chart.QUERENT_NAME,
                "the CP437 name is the typed name in code page 437");
  // Years count from 1900: 2 is 1902, 90 is 1990 and 199 is 2099.
  fuzz::Require(chart.DOB_YEAR >= 2 && chart.DOB_YEAR <= (years == YearDigits::kFour ? 199 : 90),
                "year 1902 to 1990, or to 2099 in four digits");
  fuzz::Require(chart.DOB_MONTH >= 1 && chart.DOB_MONTH <= 12, "month 1 to 12");
  // A leap February gets one day more than the table gives: for 1904 DOB_YEAR is 4 and the last
  // day allowed is 28 + 1 = 29.
  const int leap = chart.DOB_MONTH == 2 && IsLeapYear(1900 + chart.DOB_YEAR) ? 1 : 0;
  fuzz::Require(chart.DOB_DAY >= 1 && chart.DOB_DAY <= MONTH_LENGTH[chart.DOB_MONTH - 1] + leap,
                "day within its month");
  // DOB_MIN holds the whole time as HHMM, not the minutes alone: 2359 with DOB_HOUR 23 leaves 2359
  // - 2300 = 59.
  fuzz::Require(chart.DOB_MIN >= 0 && chart.DOB_HOUR >= 0 && chart.DOB_HOUR <= 23 &&
                    chart.DOB_MIN - 100 * chart.DOB_HOUR < 60,
                "time 0000 to 2359");
}

// Checks the figures COMPUTE derived. The ranges matter because report code uses such figures as
// indices into tables of names, where one out of range would read past the table.
void CheckComputed(const ChartRecord& chart) {
  int sum = 0;
  for (int16_t r : chart.RATING) {
    fuzz::Require(r >= 0 && r <= 12, "element strength 0 to 12");
    sum += r;
  }
  fuzz::Require(sum == 12, "strengths sum to 12");
  for (int p = 0; p < 4; ++p) {
    // Stems count from 1 and branches from 0, so the two ranges differ although both serve as
    // table indices.
    fuzz::Require(chart.M[p] >= 1 && chart.M[p] <= 10, "stem 1 to 10");
    fuzz::Require(chart.N[p] >= 0 && chart.N[p] <= 11, "branch 0 to 11");
  }
  fuzz::Require(chart.YEAR_ANIMAL >= 0 && chart.YEAR_ANIMAL <= 11, "year animal 0 to 11");
  fuzz::Require(chart.MONTH_ANIMAL >= 0 && chart.MONTH_ANIMAL <= 11, "month animal 0 to 11");
  fuzz::Require(chart.DAY_ANIMAL >= 0 && chart.DAY_ANIMAL <= 11, "day animal 0 to 11");
  // The element and the sphere pick names from tables and are bounded here; age[1] is shown as a
  // plain number and is left out.
  for (const auto& age : chart.AGES) {
    fuzz::Require(age[0] >= 0 && age[0] <= 4, "stage element 0 to 4");
    fuzz::Require(age[2] >= 0 && age[2] <= 4, "stage sphere 0 to 4");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

// The same answers with the year in two digits and in four.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (YearDigits years : {YearDigits::kTwo, YearDigits::kFour}) {
    // Input, screen and record are made anew for each year form, so the first pass leaves nothing
    // behind for the second.
    std::unique_ptr<Input> input =
        MakeStringInput(std::string_view(reinterpret_cast<const char*>(data), size));
    MemoryScreen screen;
    ChartRecord chart;
    if (!QUERENT(*input, screen, chart, years)) {
      // A refused answer must not end the dialogue; running out of input is the one accepted
      // reason for a false result.
      fuzz::Require(input->AtEnd(), "the details are incomplete only at the end of input");
      continue;
    }
    CheckAccepted(chart, years);
    COMPUTE(chart, MONTHS(AlmanacChoice::kCalendar));
    CheckComputed(chart);

    // Every section, in code page 437 and in UTF-8 (the name as typed, measured by width).
    for (Encoding encoding : {Encoding::kCp437, Encoding::kUtf8}) {
      // The text in `out` is not examined: the sections run to show that each gets through a chart
      // that passed the checks above.
      MemoryStream out(encoding);
      DATEPR(out, chart);
      PILLARPR(out, chart);
      ELEMPILLARS(out, chart);
      INTERPILLARS(out, chart);
      CYCLE(out, chart, chart.AGES);
      ELEMENTPR(out, chart);
      SIGNPR(out, chart, screen);
      ANIMAL_CASES(out, chart, screen);
      COMPAT(out, chart.QUERENT_SEX, chart.YEAR_ANIMAL, screen);
    }
  }
  return 0;
}
