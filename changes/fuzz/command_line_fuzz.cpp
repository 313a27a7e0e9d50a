// The command line fed arbitrary words (the input split at its NUL bytes): whatever it
// accepts as a one-shot reading must give that reading, its JSON parsing, with six line
// values 6 to 9, the changing lines those of the values 6 and 9, a text for each of them and a
// second hexagram exactly when there are any. A cast draws from a source that never runs dry.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/one_shot.h"
#include "app/options.h"
#include "fuzz_support.h"

using namespace changes;

namespace {

// Bytes that go round: 0, 37, 74, ... (mod 256).
class RoundSource : public RandomSource {
 public:
  common::Result<std::uint8_t> NextByte() override {
    next_ = static_cast<std::uint8_t>(next_ + 37);
    return next_;
  }

 private:
  std::uint8_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const testing_fuzz::FuzzCommandLine line("changes", input);
  const common::Result<Options, std::string> parsed = ParseOptions(line.Argc(), line.Argv());
  if (!parsed) {
    fuzz::Require(!parsed.error().empty(), "a refused command line says why");
    return 0;
  }
  if (!parsed->oneShot) return 0;
  Options options = *parsed;
  options.format = ReadingForm::kJson;
  RoundSource random;
  const auto json = OneShot(options, &random, nullptr);
  fuzz::Require(json.ok(), "the reading is written");
  const nlohmann::json j = nlohmann::json::parse(json->text, nullptr, false);
  fuzz::Require(!j.is_discarded(), "the JSON form parses");
  std::vector<int> changing;
  for (int i = 0; i < 6; ++i) {
    const int value = j["lines"][i];
    fuzz::Require(value >= 6 && value <= 9, "line values 6 to 9");
    if (value == 6 || value == 9) changing.push_back(i + 1);
  }
  fuzz::Require(j["changing"] == changing, "the changing lines are the 6s and 9s");
  fuzz::Require(j["line_texts"].size() == changing.size(), "a text for each changing line");
  fuzz::Require(j["second"].is_null() == changing.empty(), "a second hexagram when lines change");
  fuzz::Require(j["texts"]["lines"].size() == changing.size(), "a paragraph for each of them");
  if (parsed->question) {
    fuzz::Require(j["question"] == *parsed->question, "the question as given");
  }
  // The text form of the same command line is written too.
  options.format = parsed->format.value_or(ReadingForm::kText);
  fuzz::Require(OneShot(options, &random, nullptr).ok(), "the text is written");
  return 0;
}
