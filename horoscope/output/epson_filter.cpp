#include "output/epson_filter.h"

namespace horoscope {

void EpsonFilter::Filter(std::string_view text, std::string& kept) {
  for (char c : text) {
    if (state_ == 2) {  // the parameter byte of a dropped sequence
      state_ = 0;
      continue;
    }
    if (state_ == 1) {
      state_ = 0;
      if ((introducer_ == 27 && c == 'l') || (introducer_ == 28 && (c == 'V' || c == 'E'))) {
        state_ = 2;
        continue;
      }
      kept += introducer_;  // not a sequence of ours: the byte stays
    }
    if (c == 27 || c == 28) {
      state_ = 1;
      introducer_ = c;
      continue;
    }
    kept += c;
  }
}

}  // namespace horoscope
