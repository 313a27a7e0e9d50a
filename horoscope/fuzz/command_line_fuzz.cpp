// The command line fed arbitrary words (the input split at its NUL bytes): whatever it
// accepts with --format must give the chart in that form, without a message: JSON that parses
// and holds the birth as given with every figure in range, text, or a page with no markup from
// the name.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "command/one_shot.h"
#include "command/options.h"
#include "fuzz_support.h"
#include "platform/stream.h"

using namespace horoscope;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const testing_fuzz::FuzzCommandLine line("horoscope", input);
  const common::Result<Options, std::string> parsed = ParseOptions(line.Argc(), line.Argv());
  // A refusal is a good outcome at each of three stages (options, place, chart) as long as it
  // brings a reason; only input that passes them all reaches the checks of the form.
  if (!parsed) {
    fuzz::Require(!parsed.error().empty(), "a refused command line says why");
    return 0;
  }
  const Options& options = *parsed;
  if (!options.format || options.births) return 0;
  fuzz::Require(options.querent.has_value(), "--format comes with the querent's details");
  TzDatabase tz(TzFolder(nullptr));
  const common::Result<SettledPlace, std::string> place = SettlePlace(options, tz);
  if (!place) {
    fuzz::Require(!place.error().empty(), "a place refused says why");
    return 0;
  }
  // An implication written as an "or": `others` may hold something only when the options name a
  // place.
  fuzz::Require(place->others.empty() || options.place.has_value(),
                "only a named place is taken among others");
  // Catches what ChartForm says on the side, apart from the error it returns; a chart that
  // succeeds must leave it empty.
  MemoryStream messages;
  const common::Result<std::string, std::string> result =
      ChartForm(options, place->setting, messages);
  if (!result) {
    fuzz::Require(!result.error().empty(), "a birth its place refuses says why");
    return 0;
  }
  const std::string& form = *result;
  fuzz::Require(messages.Text().empty(), "the data files are read without a message");
  switch (*options.format) {
    case ReportForm::kJson: {
      // The false turns exceptions off: text that does not parse gives a discarded value, which
      // the next check reports.
      const nlohmann::json j = nlohmann::json::parse(form, nullptr, false);
      fuzz::Require(!j.is_discarded(), "the JSON form parses");
      fuzz::Require(j["born"] == options.querent->born, "born is as given");
      for (const char* key : {"hour", "day", "month", "year"}) {
        // Both count from 1, so a stem of 0 or 11 fails, as does a branch of 13. A figure written
        // as a string throws in the conversion to int.
        const int stem = j["pillars"][key]["stem"], branch = j["pillars"][key]["branch"];
        fuzz::Require(stem >= 1 && stem <= 10 && branch >= 1 && branch <= 12,
                      "stems 1 to 10, branches 1 to 12");
      }
      break;
    }
    case ReportForm::kText:
      // Position 1, not 0: exactly one character comes before the line.
      fuzz::Require(form.find("Date of birth in days past 1 Jan 1900 is ") == 1,
                    "the text form starts with the day-number line");
      break;
    case ReportForm::kHtml:
      fuzz::Require(form.find("<script") == std::string::npos, "the page has no script");
      // The first and last closing tags must be at the same position, so a second one, brought in
      // by a name for instance, would fail.
      fuzz::Require(form.find("</h1>") == form.rfind("</h1>"), "one heading of the page");
      break;
    case ReportForm::kCsv:
      // Tables of births have returned above, so arriving here means that the options accepted csv
      // for a single birth.
      fuzz::Require(false, "csv is a form of a table of births only");
      break;
  }
  return 0;
}
