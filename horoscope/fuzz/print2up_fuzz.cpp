// The two-up composer fed two arbitrary pages, compared with a plain model of its line rules:
// the left line padded to 80 columns (a tab moving 7, an over-long line going on as the next
// line), the right line up to 83 characters and its line feed, then a carriage return; each
// line written as a C string, so it stops at a zero byte. Both pages are read to their ends.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "output/two_up.h"
#include "platform/stream.h"

using namespace horoscope;

namespace {

std::string Model(std::string_view left, std::string_view right) {
  std::string out;
  size_t l = 0, r = 0;
  bool leftData = true, rightData = true;
  while (leftData || rightData) {
    std::string line(164, ' ');
    int lp = 0;
    while (leftData && lp < 80) {
      if (l == left.size()) {
        leftData = false;
      } else {
        const char c = left[l++];
        if (c == '\n') break;
        if (c == '\t') {
          lp += 7;
        } else {
          line[lp++] = c;
        }
      }
    }
    int rp = 80;
    if (rightData) {
      for (;;) {
        char c = '\n';
        if (rp < 163) {
          if (r == right.size()) {
            rightData = false;
          } else {
            c = right[r++];
          }
        }
        line[rp++] = c;
        if (c == '\n') break;
      }
    } else {
      line[80] = '\n';
      rp = 81;
    }
    line.resize(rp);
    line += '\r';
    out.append(line.c_str());
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte says where the left page ends; the rest of the input is the right page.
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t split = 0;
  if (!bytes.empty()) {
    split = static_cast<uint8_t>(bytes[0]) * bytes.size() / 256;
    bytes.remove_prefix(1);
    if (split > bytes.size()) split = bytes.size();
  }
  const std::string_view leftPage = bytes.substr(0, split);
  const std::string_view rightPage = bytes.substr(split);
  std::istringstream left{std::string(leftPage)};
  std::istringstream right{std::string(rightPage)};
  MemoryStream out;
  PRINT2UP(out, left, right);

  fuzz::Require(left.eof() && right.eof(), "both pages read to their ends");
  fuzz::Require(out.Text() == Model(leftPage, rightPage), "lines as the model composes them");

  // Pages filed in UTF-8: read to their ends too, and laid out as in code page 437 when every
  // character is ASCII (a column a byte in both).
  std::istringstream leftUtf8{std::string(leftPage)};
  std::istringstream rightUtf8{std::string(rightPage)};
  MemoryStream outUtf8(Encoding::kUtf8);
  PRINT2UP(outUtf8, leftUtf8, rightUtf8, Encoding::kUtf8);
  fuzz::Require(leftUtf8.eof() && rightUtf8.eof(), "both UTF-8 pages read to their ends");
  bool ascii = true;
  for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  fuzz::Require(!ascii || outUtf8.Text() == out.Text(), "ASCII pages the same in UTF-8");
  return 0;
}
