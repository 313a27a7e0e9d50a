// How a cast gives each line its value: by the number of keyboard polls before the key press
// (the program's own way, every value about equally often), or at each key press by three
// coins or the yarrow stalks, drawn from a random source with their traditional odds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/hexagram_tables.h"
#include "platform/random_source.h"

namespace changes {

enum class CastMethod {
  kKeys,    // 6, 7, 8, 9 each about 1 in 4
  kCoins,   // 6 and 9 each 1 in 8, 7 and 8 each 3 in 8
  kYarrow,  // 6 1 in 16, 7 5 in 16, 8 7 in 16, 9 3 in 16
};

// The method of a run, chosen once, with the random source the coins and the stalks draw
// from. The source is not owned; it is needed unless the method is kKeys.
struct CastSettings {
  CastMethod method = CastMethod::kKeys;
  RandomSource* random = nullptr;
};

// "keys", "coins" or "yarrow"; nothing for any other name.
std::optional<CastMethod> CastMethodNamed(std::string_view name);

// Three coins, one bit each (bits 0 to 2; higher bits are not looked at): a set bit is heads,
// worth 3, a clear one tails, worth 2. The sum, 6 to 9, is the line's value; its code is the
// number of heads.
LineCode CoinsLineCode(std::uint8_t bits);

// The three counts of the yarrow stalks, each worth 3 (few stalks left) or 2 (many). The first
// is worth 3 three times in four: bits 0 and 1, worth 2 only when both are clear. The second
// and third are worth 3 or 2 equally often: bits 2 and 3, worth 3 when set. Higher bits are
// not looked at. The sum, 6 to 9, is the line's value; its code is the number of counts
// worth 3.
LineCode YarrowLineCode(std::uint8_t bits);

// One line drawn from `random` by coins or yarrow: one byte per line, of which the method
// uses its lowest three or four bits, so each of their 8 or 16 outcomes is exactly equally
// likely; or why the source had no byte. Only for kCoins and kYarrow.
common::Result<LineCode> DrawLineCode(CastMethod method, RandomSource& random);

}  // namespace changes
