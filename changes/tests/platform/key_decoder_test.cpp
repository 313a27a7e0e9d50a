// The key decoder against the byte strings that common terminals send.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace changes {
namespace {

using Keys = std::vector<Key>;

Keys Decode(const std::string& bytes, bool timeoutAtEnd = true) {
  KeyDecoder decoder;
  Keys out;
  for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c), out);
  if (timeoutAtEnd) decoder.Timeout(out);
  return out;
}

Keys Special(std::uint8_t scan) { return {27, scan}; }

struct Case {
  const char* terminal;
  std::string bytes;
  Keys keys;
};

TEST(KeyDecoder, SequencesOfCommonTerminals) {
  const std::vector<Case> cases = {
      // Cursor keys: xterm and tmux in normal mode, and in application mode (SS3).
      {"xterm", "\x1b[A", Special(0x48)},
      {"xterm", "\x1b[B", Special(0x50)},
      {"xterm", "\x1b[C", Special(0x4D)},
      {"xterm", "\x1b[D", Special(0x4B)},
      {"xterm app", "\x1bOA", Special(0x48)},
      {"xterm app", "\x1bOD", Special(0x4B)},
      {"xterm", "\x1b[H", Special(0x47)},
      {"xterm", "\x1b[F", Special(0x4F)},
      {"xterm app", "\x1bOH", Special(0x47)},
      {"xterm app", "\x1bOF", Special(0x4F)},
      // Modifiers: Ctrl, Alt, Shift.
      {"xterm", "\x1b[1;5A", Special(0x8D)},
      {"xterm", "\x1b[1;5D", Special(0x73)},
      {"xterm", "\x1b[1;3C", Special(0x9D)},
      {"xterm", "\x1b[1;2B", Special(0x50)},
      {"xterm", "\x1b[5;5~", Special(0x84)},
      {"xterm", "\x1b[3;3~", Special(0xA3)},
      // Editing keys: xterm, tmux, the Linux console, rxvt.
      {"tmux", "\x1b[1~", Special(0x47)},
      {"xterm", "\x1b[2~", Special(0x52)},
      {"xterm", "\x1b[3~", Special(0x53)},
      {"tmux", "\x1b[4~", Special(0x4F)},
      {"xterm", "\x1b[5~", Special(0x49)},
      {"xterm", "\x1b[6~", Special(0x51)},
      {"rxvt", "\x1b[7~", Special(0x47)},
      {"rxvt", "\x1b[8~", Special(0x4F)},
      // Function keys.
      {"xterm", "\x1bOP", Special(0x3B)},
      {"xterm", "\x1bOS", Special(0x3E)},
      {"xterm", "\x1b[15~", Special(0x3F)},
      {"xterm", "\x1b[17~", Special(0x40)},
      {"xterm", "\x1b[21~", Special(0x44)},
      {"xterm", "\x1b[23~", Special(0x85)},
      {"xterm", "\x1b[24~", Special(0x86)},
      {"xterm", "\x1b[1;2P", Special(0x54)},
      {"xterm", "\x1b[15;5~", Special(0x62)},
      {"xterm", "\x1b[24;3~", Special(0x8C)},
      {"rxvt", "\x1b[11~", Special(0x3B)},
      {"linux", "\x1b[[A", Special(0x3B)},
      {"linux", "\x1b[[E", Special(0x3F)},
      {"xterm", "\x1b[Z", Special(0x0F)},
      // Alt (or Option as Meta on Terminal.app) with a key arrives as Esc and the key.
      {"xterm", "\x1bn", Special(0x31)},
      {"xterm", "\x1bN", Special(0x31)},
      {"Terminal.app",
       "\x1b"
       "b",
       Special(0x30)},
      {"Terminal.app",
       "\x1b"
       "f",
       Special(0x21)},
      {"xterm", "\x1bq", Special(0x10)},
      {"xterm",
       "\x1b"
       "1",
       Special(0x78)},
      {"xterm",
       "\x1b"
       "0",
       Special(0x81)},
      {"xterm", "\x1b\r", Special(0x1C)},
      {"xterm", "\x1b.", Keys{27, '.'}},
      // Ordinary keys.
      {"any", "a7?", Keys{'a', '7', '?'}},
      {"any", "\r", Keys{13}},
      {"any", "\n", Keys{13}},
      {"xterm", "\x7f", Keys{8}},
      {"linux", "\b", Keys{8}},
      {"any", "\t", Keys{9}},
      // Esc alone, twice, and before another sequence.
      {"any", "\x1b", Keys{27}},
      {"any", "\x1b\x1b", Keys{27, 27}},
      {"any", "\x1b\x1b[A", Keys{27, 27, 0x48}},
      // Typed UTF-8 is the character typed, in the code page or beyond it, in Unicode's first
      // plane or beyond; a C1 control is no key.
      {"any", "\xc3\xbc", Keys{U'\u00FC'}},
      {"any", "\xe2\x95\x94", Keys{U'\u2554'}},
      {"any", "\xe2\x82\xac", Keys{U'\u20AC'}},
      {"any", "\xe6\x88\x91\xef\xbc\x9f", Keys{U'\u6211', U'\uFF1F'}},
      {"any", "\xf0\x9f\x98\x80x", Keys{U'\U0001F600', 'x'}},
      {"any", "\xc2\xa0\xc2\x85\xc2\x9f", Keys{U'\u00A0'}},
      {"any", "\xc3x", Keys{'?', 'x'}},
      {"any", "\xff", Keys{'?'}},
      // Forms that are not UTF-8: an over-long u-umlaut, a surrogate, a cut-off character.
      {"any", "\xe0\x83\xbcx", Keys{'?', 'x'}},
      {"any", "\xed\xa0\x80", Keys{'?'}},
      {"any", "\xe2\x95", Keys{'?'}},
      // Reports and mouse events are not keys.
      {"xterm", "\x1b[?1;2c", Keys{}},
      {"xterm", "\x1b[<0;10;5M", Keys{}},
      {"xterm", "\x1b[I", Keys{}},
      // Keys typed in one burst stay apart.
      {"xterm", "1\x1b[A\r", Keys{'1', 27, 0x48, 13}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << c.terminal << " bytes of length " << c.bytes.size();
  }
}

TEST(KeyDecoder, EscWaitsForTheRestOfASequence) {
  KeyDecoder decoder;
  Keys out;
  decoder.Feed(27, out);
  EXPECT_TRUE(decoder.Pending());
  EXPECT_TRUE(out.empty());
  decoder.Feed('[', out);
  decoder.Feed('1', out);
  decoder.Feed(';', out);
  EXPECT_TRUE(out.empty());
  decoder.Feed('5', out);
  decoder.Feed('B', out);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(out, Special(0x91));
  out.clear();
  decoder.Feed(27, out);
  decoder.Timeout(out);
  EXPECT_EQ(out, Keys{27});
  EXPECT_FALSE(decoder.Pending());
}

}  // namespace
}  // namespace changes
