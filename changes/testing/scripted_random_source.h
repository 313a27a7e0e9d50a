// The random-source twin for tests: the bytes a test lists, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>

#include "platform/random_source.h"

namespace changes {

class ScriptedRandomSource : public RandomSource {
 public:
  // Thrown when the program asks for a byte the script does not have.
  struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("random script ended") {}
  };

  ScriptedRandomSource(std::initializer_list<std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t NextByte() override {
    if (bytes_.empty()) throw ScriptEnded();
    const std::uint8_t byte = bytes_.front();
    bytes_.pop_front();
    return byte;
  }
  std::size_t BytesLeft() const { return bytes_.size(); }

 private:
  std::deque<std::uint8_t> bytes_;
};

}  // namespace changes
