// Input from a fixed text, handed out as a pipe would give it: line by line, or one character
// (a whole UTF-8 character) as a key.
#pragma once

#include <memory>
#include <string_view>

#include "platform/input.h"

namespace horoscope {

std::unique_ptr<InputSource> MakeStringSource(std::string_view text);
std::unique_ptr<Input> MakeStringInput(std::string_view text);

}  // namespace horoscope
