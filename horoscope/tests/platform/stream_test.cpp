#include "platform/stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

TEST(Stream, PrintFormatsLikeC) {
  horoscope::MemoryStream out;
  horoscope::Print(out, "\nIs %s male or female? (m/f): ", "Ann");
  horoscope::Print(out, "%i|%3d|%c", 13, 7, 'h');
  EXPECT_EQ(out.Text(), "\nIs Ann male or female? (m/f): 13|  7|h");

  const std::string longName(300, 'x');  // past the stack buffer: formatted in full all the same
  out.Reset();
  horoscope::Print(out, "<%s>%d", longName.c_str(), 42);
  EXPECT_EQ(out.Text(), "<" + longName + ">42");
}

TEST(Stream, TerminalScreenOnAPipeTranslatesToUtf8AndClearsWithFormFeed) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    horoscope::TerminalScreen screen(fds[1]);
    screen.Write("\xC9\xCD\xBB\n");
    screen.Clear();
    screen.Write("x");
  }
  ::close(fds[1]);
  std::string got;
  char buf[64];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, n);
  ::close(fds[0]);
  EXPECT_EQ(got, "╔═╗\n\fx");
}

TEST(Stream, TerminalScreenShowsControlBytesAsTheirGlyphs) {
  // Only line feed and tab keep their meaning; the form feed of a clear comes from Clear alone.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    horoscope::TerminalScreen screen(fds[1]);
    screen.Write("An\x1b]2;PWNED\x07n\r\f\x1c" "E\x01\tx\n");
    screen.Write(std::string("\0\x7f", 2));
    screen.Clear();
  }
  ::close(fds[1]);
  std::string got;
  char buf[64];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, n);
  ::close(fds[0]);
  EXPECT_EQ(got, "An←]2;PWNED•n♪♀∟E☺\tx\n ⌂\f");
}

}  // namespace
