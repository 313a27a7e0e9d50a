// The framed title banner shown at start.
#pragma once

#include <string>
#include <string_view>

#include "platform/stream.h"

namespace horoscope {

// Width of the text inside the banner's frame.
inline constexpr size_t kBannerTextWidth = 40;

// One line inside the frame: a line feed, a tab, two blanks, '*', the text centred in 40
// columns (an odd surplus after it), '*'. A longer text is cut.
std::string BannerLine(std::string_view text);

// Writes the banner: frame, title, credit and version lines.
void BANNER(OutputStream& screen);

}  // namespace horoscope
