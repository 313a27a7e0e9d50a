/*
 * Maps a method's name to its value and turns one random byte into a line code by counting how
 * many of three coins or stalk counts are worth 3.
 */
#include "consult/cast_method.h"

#include <stdexcept>

namespace changes {

std::optional<CastMethod> CastMethodNamed(std::string_view name) {
  if (name == "keys") return CastMethod::kKeys;
  if (name == "coins") return CastMethod::kCoins;
  if (name == "yarrow") return CastMethod::kYarrow;
  return std::nullopt;
}

LineCode CoinsLineCode(std::uint8_t bits) {
  const int heads = (bits & 1) + (bits >> 1 & 1) + (bits >> 2 & 1);
  return static_cast<LineCode>(heads);  // 2 + 2 + 2 = 6 is code 0, 3 + 3 + 3 = 9 code 3
}

LineCode YarrowLineCode(std::uint8_t bits) {
  // Bits 0101: the first count is worth 3, bit 2 adds another and bit 3 none, so the code is 2, an
  // 8.
  const int first = (bits & 3) != 0 ? 1 : 0;
  const int threes = first + (bits >> 2 & 1) + (bits >> 3 & 1);
  return static_cast<LineCode>(threes);
}

common::Result<LineCode> DrawLineCode(CastMethod method, RandomSource& random) {
  if (method == CastMethod::kKeys) throw std::logic_error("the keys method draws nothing");
  const common::Result<std::uint8_t> byte = random.NextByte();
  if (!byte) return byte.error();
  return method == CastMethod::kCoins ? CoinsLineCode(byte.value()) : YarrowLineCode(byte.value());
}

}  // namespace changes
