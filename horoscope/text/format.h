// printf-style formatting into a string, for sentences assembled before they are wrapped.
#pragma once

#include <string>

namespace horoscope {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace horoscope
