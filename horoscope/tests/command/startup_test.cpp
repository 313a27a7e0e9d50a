// The command line and the banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/banner.h"
#include "command/options.h"
#include "platform/stream.h"

namespace horoscope {
namespace {

ParsedOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "horoscope");
  return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(OptionsTest, EveryOptionAndItsMistakes) {
  EXPECT_TRUE(Parse({}).ok);
  const ParsedOptions all = Parse({"--menu", "--legacy-almanac", "--print", "PRN"});
  ASSERT_TRUE(all.ok);
  EXPECT_TRUE(all.options.menu);
  EXPECT_TRUE(all.options.legacyAlmanac);
  EXPECT_EQ(all.options.print, "PRN");
  EXPECT_FALSE(all.options.help);
  EXPECT_FALSE(all.options.version);
  EXPECT_EQ(Parse({"--print=out.txt"}).options.print, "out.txt");
  EXPECT_EQ(Parse({"--print", "--menu"}).options.print, "--menu");  // a name may start with -
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"-h"}).options.help);
  EXPECT_TRUE(Parse({"--version"}).options.version);
  EXPECT_FALSE(Parse({"--print"}).ok);
  EXPECT_FALSE(Parse({"--print="}).ok);
  EXPECT_FALSE(Parse({"--print", ""}).ok);
  EXPECT_EQ(Parse({"--colour"}).error, "unknown option --colour");
  EXPECT_EQ(Parse({"file"}).error, "unexpected argument file");
}

TEST(BannerTest, FramedLinesAreFortyTwoColumnsAfterTheTab) {
  MemoryStream out;
  BANNER(out);
  const std::string& text = out.Text();
  EXPECT_EQ(text.substr(0, 2), "\n\n");
  size_t lines = 0;
  for (size_t at = text.find("\n\t  "); at != std::string::npos; at = text.find("\n\t  ", at + 1)) {
    const size_t end = text.find('\n', at + 1);
    const std::string line =
        text.substr(at + 4, (end == std::string::npos ? text.size() : end) - at - 4);
    EXPECT_EQ(line.size(), 42u) << line;
    ++lines;
  }
  EXPECT_EQ(lines, 7u);
  EXPECT_EQ(text.substr(text.size() - 2), "*\n");
  EXPECT_EQ(BannerLine("ab"), "\n\t  *                   ab                   *");
  EXPECT_EQ(BannerLine("abc"), "\n\t  *                  abc                   *");
  EXPECT_EQ(BannerLine(std::string(50, 'x')), "\n\t  *" + std::string(40, 'x') + "*");
}

}  // namespace
}  // namespace horoscope
