/*
 * Tells three-byte printer sequences from text with a small state machine, one byte at a time.
 * Scan hands the bytes to one of two callbacks: Filter discards those of a sequence, while ToUtf8
 * copies them and translates the rest. The state outlasts a call, so an Esc that ends one text is
 * held until the next.
 */
#include "output/epson_filter.h"

#include "common/cp437.h"

namespace horoscope {

template <typename Text, typename Sequence>
void EpsonFilter::Scan(std::string_view text, Text&& onText, Sequence&& onSequence) {
  for (char c : text) {
    if (state_ == 2) {  // the parameter byte of a sequence
      state_ = 0;
      onSequence(c);
      continue;
    }
    if (state_ == 1) {
      state_ = 0;
      if ((introducer_ == 27 && c == 'l') || (introducer_ == 28 && (c == 'V' || c == 'E'))) {
        state_ = 2;
        onSequence(introducer_);
        onSequence(c);
        continue;
      }
      // The byte after it is still tested below: in Esc Esc 'l' the first Esc is text and the
      // second starts a sequence.
      onText(introducer_);  // not a sequence of ours: the byte stays
    }
    if (c == 27 || c == 28) {
      state_ = 1;
      introducer_ = c;
      continue;
    }
    onText(c);
  }
}

void EpsonFilter::Filter(std::string_view text, std::string& kept) {
  Scan(text, [&kept](char c) { kept += c; }, [](char) {});
}

void EpsonFilter::ToUtf8(std::string_view text, std::string& out) {
  Scan(
      text,
      [&out](char c) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
          out += c;
        } else {
          common::AppendUtf8(out, common::Cp437Glyph(byte));
        }
      },
      [&out](char c) { out += c; });
}

}  // namespace horoscope
