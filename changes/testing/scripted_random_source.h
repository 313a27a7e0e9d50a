// The random-source twin for tests: the bytes a test lists, in order, and then the failure it
// names, if any.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "platform/random_source.h"

namespace changes {

class ScriptedRandomSource : public RandomSource {
 public:
  // Thrown when the program asks for a byte the script does not have and no failure is set.
  struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("random script ended") {}
  };

  ScriptedRandomSource(std::initializer_list<std::uint8_t> bytes) : bytes_(bytes) {}

  common::Result<std::uint8_t> NextByte() override {
    if (bytes_.empty()) {
      if (failure) return *failure;
      throw ScriptEnded();
    }
    const std::uint8_t byte = bytes_.front();
    bytes_.pop_front();
    return byte;
  }
  std::size_t BytesLeft() const { return bytes_.size(); }

  // What every request after the scripted bytes gets.
  std::optional<common::SystemError> failure;

 private:
  std::deque<std::uint8_t> bytes_;
};

}  // namespace changes
