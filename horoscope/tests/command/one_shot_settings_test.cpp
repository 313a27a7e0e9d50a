// The chart of the command line alone is cast by the one settings record the flows are given
// (SettingsOf): for every choice of almanac, rule and place, its JSON is the JSON of the chart
// the flow computes for the same options, in the same process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command/birth_place.h"
#include "command/flow_settings.h"
#include "command/one_shot.h"
#include "command/options.h"
#include "command/querent_chart.h"
#include "testing/memory_screen.h"
#include "testing/string_input.h"

namespace horoscope {
namespace {

Options Parsed(std::vector<std::string> args) {
  args.insert(args.begin(), "horoscope");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  const common::Result<Options, std::string> options =
      ParseOptions(static_cast<int>(argv.size()), argv.data());
  EXPECT_TRUE(options) << (options ? "" : options.error());
  return options ? *options : Options{};
}

TEST(OneShotSettings, TheChartIsTheFlowsForEveryAlmanacRuleAndPlace) {
  // The first rows differ in one setting where it changes the chart: the almanac on 5 February
  // 1902 (the original's new year, three days before the calendar's), the rule and the Rat
  // hour at 23:30 on 3 February 1984 (after the moon's new year, before lichun); then places,
  // and the last minutes each almanac serves.
  const std::vector<std::vector<std::string>> cases = {
      {"--born", "1902-02-05T12:00"},
      {"--born", "1902-02-05T12:00", "--legacy-almanac"},
      {"--born", "1990-12-31T23:59", "--legacy-almanac"},
      {"--born", "2099-12-31T23:59"},
      {"--born", "1984-02-03T23:30"},
      {"--born", "1984-02-03T23:30", "--solar-terms"},
      {"--born", "1984-02-03T23:30", "--solar-terms", "--day-starts-at-23"},
      {"--born", "1980-01-20T08:15", "--place", "Lhasa"},
      {"--born", "2000-02-03T10:00", "--solar-terms", "--place", "Beijing"},
      {"--born", "1955-06-01T00:20", "--longitude", "13.4", "--zone", "Europe/Berlin"},
      {"--born", "2021-07-14T02:30", "--place", "New York", "--solar-terms"},
  };
  std::vector<std::string> forms;
  for (std::vector<std::string> args : cases) {
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    SCOPED_TRACE(shown);
    args.insert(args.end(), {"--name", "Ann", "--sex", "f", "--format", "json"});
    const Options options = Parsed(args);
    TzDatabase tz(TzFolder(nullptr));
    const common::Result<SettledPlace, std::string> place = SettlePlace(options, tz);
    ASSERT_TRUE(place) << place.error();
    MemoryScreen messages;
    const common::Result<std::string, std::string> form =
        ChartForm(options, place->setting, messages);
    ASSERT_TRUE(form) << form.error();

    // The flow, given the same querent: nothing is asked.
    const FlowSettings settings = SettingsOf(options, place->setting);
    ChartRecord chart;
    MemoryScreen screen;
    const std::unique_ptr<Input> input = MakeStringInput("");
    const auto flow = QuerentChart(*input, screen, chart, settings, settings.given);
    ASSERT_TRUE(flow);
    // Beside the same identity, so that only the records are compared.
    const common::Result<CastChart, std::string> cast =
        CastBirth(*settings.given, settings.place, settings.almanac, settings.rule);
    ASSERT_TRUE(cast);
    const ChartIdentity identity = IdentityOf(*cast, *settings.given, settings.almanac);
    EXPECT_EQ(*form, ChartJson(chart, identity));
    ASSERT_EQ(flow->has_value(), cast->birth.has_value());
    if (cast->birth) {
      EXPECT_EQ((*flow)->trueSolar.hour, cast->birth->trueSolar.hour);
      EXPECT_EQ((*flow)->trueSolar.minute, cast->birth->trueSolar.minute);
      EXPECT_EQ((*flow)->trueSolar.day, cast->birth->trueSolar.day);
    }
    forms.push_back(*form);
  }
  // Each setting the first rows differ in changes the chart itself.
  ASSERT_EQ(forms.size(), cases.size());
  const auto json = [&forms](size_t i) { return nlohmann::json::parse(forms[i]); };
  EXPECT_NE(json(0)["chinese_date"], json(1)["chinese_date"]);        // the almanac
  EXPECT_NE(json(4)["pillars"]["year"], json(5)["pillars"]["year"]);  // the solar terms
  EXPECT_NE(json(5)["pillars"]["day"], json(6)["pillars"]["day"]);    // the Rat hour
}

}  // namespace
}  // namespace horoscope
