#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

using flow_test::RunHoroscope;

TEST(CommandLine, HelpVersionAndUnknownOptions) {
  flow_test::TempDir dir("options");
  const flow_test::Run help = RunHoroscope({"--help"}, "", dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: horoscope", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--print DEST"), std::string::npos);
  EXPECT_NE(help.out.find("--menu"), std::string::npos);
  EXPECT_EQ(help.err, "");

  const flow_test::Run version = RunHoroscope({"--version"}, "", dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "horoscope " HOROSCOPE_VERSION "\n");

  for (const char* wrong : {"--colour", "extra", "--print"}) {
    const flow_test::Run run = RunHoroscope({wrong}, "", dir.path());
    EXPECT_NE(run.status, 0) << wrong;
    EXPECT_EQ(run.out, "") << wrong;
    EXPECT_NE(run.err.find("Usage: horoscope"), std::string::npos) << wrong;
  }
}

TEST(CommandLine, HelpAndVersionToAFullDevice) {
  flow_test::TempDir dir("fullhelp");
  flow_test::Launch full;
  full.stdoutPath = "/dev/full";
  for (const char* option : {"--help", "--version"}) {
    const flow_test::Run run = RunHoroscope({option}, "", dir.path(), {}, full);
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_EQ(run.err, "horoscope: Unable to write to standard output: No space left on device\n")
        << option;
  }
}

TEST(CommandLine, EndOfInputDuringQuerentEntry) {
  flow_test::TempDir dir("eof");
  for (const char* input : {"", "Ann\nf\n"}) {
    EXPECT_EQ(RunHoroscope({}, input, dir.path()).status, 1) << input;
    EXPECT_EQ(RunHoroscope({"--menu"}, input, dir.path()).status, 1) << input;
  }
}

}  // namespace
