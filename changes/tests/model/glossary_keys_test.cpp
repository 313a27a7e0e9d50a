// The glossary's key table and the key of a typed entry.
#include <gtest/gtest.h>

#include "model/glossary_tables.h"

namespace changes {
namespace {

TEST(GlossaryKeys, EveryKeyIsFoundAtItsRecordAndOthersAreNot) {
  for (int n = 1; n <= kGlossaryKeyCount; ++n) {
    EXPECT_EQ(FindGlossaryKey(GlossaryKeys[n - 1]), n) << GlossaryKeys[n - 1];
  }
  EXPECT_EQ(FindGlossaryKey("ACTION "), 1);
  EXPECT_EQ(FindGlossaryKey("TAVREL "), 80);
  EXPECT_EQ(FindGlossaryKey("YIN    "), 91);
  EXPECT_EQ(FindGlossaryKey("AAAAAAA"), 0);  // below the first key
  EXPECT_EQ(FindGlossaryKey("ZZZZZZZ"), 0);  // above the last
  EXPECT_EQ(FindGlossaryKey("       "), 0);
  EXPECT_EQ(GlossaryKeyOf("x"), "X      ");
  EXPECT_EQ(GlossaryKeyOf("Crossing the great river"), "CROSSIN");
  EXPECT_EQ(GlossaryKeyOf(" best"), " BEST  ");
  EXPECT_EQ(GlossaryKeyOf("\x81"
                          "ber"),
            "\x81"
            "BER   ");  // only a to z change case
}

}  // namespace
}  // namespace changes
