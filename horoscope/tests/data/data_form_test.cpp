// Every data file the build makes is there under the name the program opens, and is DOS text
// in code page 437 that the program copies as it stands.
#include <gtest/gtest.h>

#include <algorithm>

#include "data_files.h"

namespace datatest {
namespace {

TEST(DataFormTest, EveryFileIsDosTextOfPrintableCp437Lines) {
  for (const std::string& name : AllNames()) {
    SCOPED_TRACE(name);
    const std::string raw = ReadRaw(name);
    ASSERT_FALSE(raw.empty());
    EXPECT_TRUE(raw.ends_with("\r\n"));
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const unsigned char c = raw[i];
      if (c == '\r') {
        EXPECT_TRUE(i + 1 < raw.size() && raw[i + 1] == '\n') << "lone CR at " << i;
      } else if (c == '\n') {
        EXPECT_TRUE(i > 0 && raw[i - 1] == '\r') << "LF without CR at " << i;
      } else {
        // No tab (the two-up printout would shift it), no Ctrl-Z (it ends a DOS text).
        EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "control byte " << int(c) << " at " << i;
      }
    }
    // The program reads the whole text, without the carriage returns.
    std::string expected = raw;
    std::erase(expected, '\r');
    EXPECT_EQ(ReadAsProgram(name), expected);
  }
}

TEST(DataFormTest, LinesFitTheScreenAndTheTwoUpPage) {
  for (const std::string& name : AllNames()) {
    SCOPED_TRACE(name);
    const bool sign = name.ends_with(".SGN");
    for (const std::string& line : Lines(ReadAsProgram(name))) {
      EXPECT_LE(line.size(), sign ? 76u : 78u) << line;
      EXPECT_FALSE(!line.empty() && line.back() == ' ') << "trailing blank: " << line;
    }
  }
}

TEST(DataFormTest, NamesAreFoundWithoutRegardToCase) {
  // The program asks for "Rat.SGN" and "SIGNS\KEY.CHT"; a user may ask for any spelling.
  for (std::string_view name : {"rat.sgn", "FDOG.CHT", "signs\\key.cht", "mPig.cht"}) {
    EXPECT_FALSE(ReadAsProgram(name).empty()) << name;
  }
}

}  // namespace
}  // namespace datatest
