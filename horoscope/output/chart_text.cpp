/*
 * Builds the whole on-screen report as one string. ScreenText translates what the report routines
 * write, and ChartText calls them in screen order, adding each finished screen to the result
 * before the next begins. StageName gives the label of a stage of life by its index.
 */
#include <string>

#include "common/cp437.h"
#include "common/typed_text.h"
#include "output/chart_forms.h"
#include "report/compat.h"
#include "report/date.h"
#include "report/pillar.h"
#include "report/sign.h"
#include "report/solar.h"
#include "report/wheel.h"

namespace horoscope {

void ScreenText::Write(std::string_view text) { text_ += common::Cp437ToScreenUtf8(text); }

void ScreenText::WriteUtf8(std::string_view text) { text_ += common::Utf8ToScreenUtf8(text); }

std::string ChartText(const ChartRecord& chart, const BirthTime* birth, OutputStream& messages) {
  std::string text;
  ScreenText screen;
  // Each screen as the terminal shows it (a form feed in a data file included); a form feed
  // after it stands for the clear.
  const auto next = [&](bool last = false) {
    text += screen.Text();
    if (!last) text += '\f';
    screen.Reset();
  };
  DAYNUMBERPR(screen, chart);
  next();
  DATEPR(screen, chart, birth);
  PILLARPR(screen, chart);
  next();
  CYCLE(screen, chart, chart.AGES);
  next();
  // Only a chart by the solar terms has this screen: it makes six screens with five separators
  // between them, against five and four without it.
  if (chart.SOLAR_TERMS) {
    SOLARPR(screen, chart);
    next();
  }
  SIGNPR(screen, chart, messages);
  ANIMAL_CASES(screen, chart, messages);
  next();
  COMPAT(screen, chart.QUERENT_SEX, chart.YEAR_ANIMAL, messages);
  next(true);
  return text;
}

namespace {

constexpr const char* kStages[5] = {"infancy", "childhood", "matriculation", "adult life",
                                    "final years"};

}  // namespace

const char* StageName(const ChartRecord& chart, int stage) {
  // Index 2 alone has two labels, chosen by MATRIC_OFFSET. The index must lie in 0 to 4, the
  // bounds of kStages.
  if (stage == 2 && chart.MATRIC_OFFSET != 0) return "maturity";
  return kStages[stage];
}

}  // namespace horoscope
