// The Result every fallible call returns: a value or an error, `operator bool` meaning ok, and
// reading the wrong half a fault that ends the program in every build.
#include "common/result.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace common {
namespace {

Result<int> Half(int n) {
  if (n % 2 != 0) return Failure(EINVAL, "n");
  return n / 2;
}

TEST(ResultTest, HoldsTheValueOrTheError) {
  Result<int> good = Half(8);
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, 4);
  EXPECT_EQ(good.value(), 4);

  Result<int> bad = Half(7);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().code, EINVAL);
  EXPECT_EQ(bad.error().subject, "n");
  EXPECT_EQ(bad.error().Reason(), "Invalid argument");
}

TEST(ResultTest, AnErrorOfTheValuesTypeIsMarkedAsOne) {
  auto parse = [](bool fine) -> Result<std::string, std::string> {
    if (!fine) return Unexpected(std::string("no digits"));
    return std::string("42");
  };
  EXPECT_EQ(parse(true).value(), "42");
  ASSERT_FALSE(parse(false));
  EXPECT_EQ(parse(false).error(), "no digits");
}

TEST(ResultTest, StatusOfAnyErrorType) {
  enum class Fault { kLocked };
  StatusOf<Fault> locked = Fault::kLocked;
  StatusOf<Fault> fine = Ok();
  EXPECT_FALSE(locked);
  EXPECT_EQ(locked.error(), Fault::kLocked);
  EXPECT_TRUE(fine);
}

TEST(ResultDeathTest, ReadingTheWrongHalfIsAFault) {
  EXPECT_DEATH((void)Half(7).value(), "value\\(\\) of a failed Result");
  EXPECT_DEATH((void)Half(8).error(), "error\\(\\) of a Result that holds a value");
}

}  // namespace
}  // namespace common
