#include "consult/cast_method.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "platform/random_source.h"
#include "testing/scripted_random_source.h"

namespace changes {
namespace {

TEST(CastMethodNamed, TheThreeNamesAndNothingElse) {
  const struct {
    const char* name;
    std::optional<CastMethod> method;
  } cases[] = {
      {"keys", CastMethod::kKeys}, {"coins", CastMethod::kCoins}, {"yarrow", CastMethod::kYarrow},
      {"", std::nullopt},          {"Coins", std::nullopt},       {"coin", std::nullopt},
      {"yarrow ", std::nullopt},   {"dice", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CastMethodNamed(c.name), c.method) << c.name;
}

// How often each code (the values 6, 7, 8, 9) comes out, in 16ths.
using Odds = std::array<int, 4>;
constexpr Odds kCoinsOdds = {2, 6, 6, 2};   // 1, 3, 3, 1 in 8
constexpr Odds kYarrowOdds = {1, 5, 7, 3};  // in 16

// A uniform byte gives each method's odds exactly: of the 256 bytes, as many give each value
// as its odds say, so a draw of one unbiased byte is an unbiased line.
TEST(DrawnLines, EveryByteValueCountedGivesTheOddsExactly) {
  Odds coins{}, yarrow{};
  for (int byte = 0; byte < 256; ++byte) {
    const LineCode c = CoinsLineCode(static_cast<std::uint8_t>(byte));
    const LineCode y = YarrowLineCode(static_cast<std::uint8_t>(byte));
    ASSERT_LE(c, 3);
    ASSERT_LE(y, 3);
    ++coins[c];
    ++yarrow[y];
  }
  for (int code = 0; code < 4; ++code) {
    EXPECT_EQ(coins[code], kCoinsOdds[code] * 16) << "value " << code + 6;
    EXPECT_EQ(yarrow[code], kYarrowOdds[code] * 16) << "value " << code + 6;
  }
}

TEST(DrawnLines, CoinFacesAndStalkCountsAddUpToTheValue) {
  const struct {
    std::uint8_t bits;
    LineCode coins;   // heads 3, tails 2, bits 0 to 2
    LineCode yarrow;  // first count bits 0-1 (3 unless both clear), then bit 2, bit 3
  } cases[] = {
      {0x00, 0, 0},  // three tails: 6; counts 2, 2, 2: 6
      {0x01, 1, 1},  // one head: 7; first count 3: 7
      {0x03, 2, 1},  // two heads: 8; the first count is 3 once, however many of its bits
      {0x04, 1, 1},  // one head: 7; second count 3: 7
      {0x07, 3, 2},  // three heads: 9; first and second: 8
      {0x08, 0, 1},  // no coin; third count: 7
      {0x0C, 1, 2},  // one head; second and third: 8
      {0x0E, 2, 3},  // two heads; all three counts 3: 9
      {0xF0, 0, 0},  // the high bits are not looked at
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CoinsLineCode(c.bits), c.coins) << int{c.bits};
    EXPECT_EQ(YarrowLineCode(c.bits), c.yarrow) << int{c.bits};
  }
}

TEST(DrawnLines, EachLineTakesOneByteOfTheSource) {
  ScriptedRandomSource random{0x07, 0x0E, 0x02};
  EXPECT_EQ(DrawLineCode(CastMethod::kCoins, random).value(), 3);
  EXPECT_EQ(DrawLineCode(CastMethod::kYarrow, random).value(), 3);
  EXPECT_EQ(random.BytesLeft(), 1u);
  const common::Result<LineCode> last = DrawLineCode(CastMethod::kCoins, random);
  ASSERT_TRUE(last.ok());
  EXPECT_EQ(last.value(), 1);
  EXPECT_THROW(DrawLineCode(CastMethod::kCoins, random), ScriptedRandomSource::ScriptEnded);
}

// A source without bytes gives no line, only its reason.
TEST(DrawnLines, ASourceThatFailsGivesItsReasonAndNoLine) {
  ScriptedRandomSource random{};
  random.failure = common::Failure(EIO, "getrandom");
  for (CastMethod method : {CastMethod::kCoins, CastMethod::kYarrow}) {
    const common::Result<LineCode> line = DrawLineCode(method, random);
    ASSERT_FALSE(line.ok());
    EXPECT_EQ(line.error().code, EIO);
    EXPECT_EQ(line.error().subject, "getrandom");
  }
}

// The chance that a chi-square statistic with 3 degrees of freedom exceeds x:
// erfc(sqrt(x / 2)) + sqrt(2x / pi) exp(-x / 2).
double ChiSquare3Tail(double x) {
  return std::erfc(std::sqrt(x / 2)) + std::sqrt(2 * x / std::numbers::pi) * std::exp(-x / 2);
}

// A correct program goes above this bound once in 10^8 runs for each method (the tail above
// it, checked below; the bound was found by bisection of that tail), so with both methods
// once in 5 * 10^7 runs. With 400,000 lines the rarest value is still expected 25,000 times,
// where the chi-square law holds closely. A wrong odds table, a lost bit, or one value's
// chance off by half a percentage point gives a statistic far above it.
constexpr double kChiSquareBound = 40.13;
constexpr int kDraws = 400'000;

TEST(DrawnLines, BoundIsAtATailOfOneInAHundredMillion) {
  EXPECT_LE(ChiSquare3Tail(kChiSquareBound), 1.0e-8);
  EXPECT_GT(ChiSquare3Tail(kChiSquareBound - 0.01), 1.0e-8);
}

TEST(DrawnLines, TheSystemSourceGivesEachMethodItsOdds) {
  SystemRandomSource random;
  for (const auto& [method, odds] :
       {std::pair{CastMethod::kCoins, kCoinsOdds}, std::pair{CastMethod::kYarrow, kYarrowOdds}}) {
    std::array<long, 4> seen{};
    for (int k = 0; k < kDraws; ++k) {
      const common::Result<LineCode> drawn = DrawLineCode(method, random);
      ASSERT_TRUE(drawn.ok()) << drawn.error().Reason();
      const LineCode code = drawn.value();
      ASSERT_LE(code, 3);
      ++seen[code];
    }
    double statistic = 0;
    std::string counts;
    for (int code = 0; code < 4; ++code) {
      const double expected = kDraws * odds[code] / 16.0;
      const double d = static_cast<double>(seen[code]) - expected;
      statistic += d * d / expected;
      counts += std::to_string(code + 6) + ": " + std::to_string(seen[code]) + " ";
    }
    EXPECT_LT(statistic, kChiSquareBound)
        << (method == CastMethod::kCoins ? "coins " : "yarrow ") << counts;
  }
}

}  // namespace
}  // namespace changes
