/*
 * Writes a fixed frame to the screen, with the two variable lines centred by a helper so that the
 * right-hand border stays aligned.
 */
#include "command/banner.h"

namespace horoscope {

std::string BannerLine(std::string_view text) {
  text = text.substr(0, kBannerTextWidth);
  // The cut above keeps this unsigned subtraction from wrapping. A text of 37 characters leaves 3:
  // one blank before it, two after.
  const size_t surplus = kBannerTextWidth - text.size();
  std::string line = "\n\t  *";
  line.append(surplus / 2, ' ');
  line.append(text);
  line.append(surplus - surplus / 2, ' ');
  line += '*';
  return line;
}

void BANNER(OutputStream& screen) {
  screen.Write("\n\n\t  **************  Corvalen  ****************");
  screen.Write("\n\t  *                                        *");
  screen.Write("\n\t  *  The Ancient Chinese Astrology system  *");
  screen.Write(BannerLine("Four Pillars charts, freshly computed"));
  screen.Write(BannerLine("horoscope version " HOROSCOPE_VERSION));
  screen.Write("\n\t  *                                        *");
  screen.Write("\n\t  **************  Corvalen  ****************\n");
}

}  // namespace horoscope
