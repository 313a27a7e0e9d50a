// The edges of the controls a typed text may hold, as the screen shows them and as they are
// measured: the last C0 control and the first printable character, Delete, the first and the
// last C1 control (U+0080, U+009F) and the first character after them (U+00A0, no-break space).
#include <gtest/gtest.h>

#include <string>

#include "common/typed_text.h"

namespace common {
namespace {

TEST(TypedTextEdges, EachSideOfEveryControlRange) {
  const struct {
    const char* typed;
    const char* shown;
    int width;
  } cases[] = {
      {"\u001f", "\u25bc", 1},  // unit separator, the last C0 control: its picture
      {" ", " ", 1},           {"~", "~", 1},      {"\u007f", "\u2302", 1},  // Delete: its picture
      {"\u0080", "?", 1},                                                    // the first C1 control
      {"\u0085", "?", 1},      {"\u009f", "?", 1},                           // the last C1 control
      {"\u00a0", "\u00a0", 1},  // no-break space: a character like any other
      {"\u00a1", "\u00a1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Utf8ToScreenUtf8(c.typed), c.shown);
    EXPECT_EQ(Utf8ToScreenUtf8(std::string("a") + c.typed + "b"), std::string("a") + c.shown + "b");
    EXPECT_EQ(TextWidth(c.typed), static_cast<std::size_t>(c.width));
    EXPECT_EQ(CharacterCount(c.typed), 1u);
  }
  EXPECT_EQ(CharacterWidth(U'\u0080'), 1);
  EXPECT_EQ(CharacterWidth(U'\u009f'), 1);
  EXPECT_EQ(CharacterWidth(U'\u00a0'), 1);
}

}  // namespace
}  // namespace common
