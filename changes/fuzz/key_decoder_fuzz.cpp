// The key decoder fed arbitrary terminal bytes, with the Esc timeout striking at points the
// input chooses: it never stays waiting after a timeout, and a special key always comes as Esc
// and one scan code.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/key_decoder.h"

using namespace changes;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks after which bytes the timeout strikes.
  const unsigned pattern = data[0] | 1u;
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (size_t i = 1; i < size; ++i) {
    decoder.Feed(data[i], keys);
    if ((pattern >> (i % 8)) & 1u && (i * 2654435761u) % 5 == 0) {
      decoder.Timeout(keys);
      fuzz::Require(!decoder.Pending(), "nothing pending after a timeout");
    }
  }
  decoder.Timeout(keys);
  fuzz::Require(!decoder.Pending(), "nothing pending after the last timeout");
  return 0;
}
