/*
 * Runs the real program with command lines that end early, or input that does, and checks the exit
 * status and the outputs. The expected help, version and synopsis come from the functions of
 * options.h themselves, so the tests fix when and where these texts appear, not their wording. The
 * statuses are told apart: 0 for an answer given, 64 for a command line not understood, 2 for an
 * output that cannot be written and 1 for input that ends during the questions.
 */
#include "command/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using flow_test::RunHoroscope;

TEST(CommandLine, HelpVersionAndUnknownOptions) {
  flow_test::TempDir dir("options");
  for (const char* option : {"--help", "-h"}) {
    const flow_test::Run help = RunHoroscope({option}, "", dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, horoscope::UsageText("horoscope"));
    EXPECT_EQ(help.err, "");
  }
  const flow_test::Run version = RunHoroscope({"--version"}, "", dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, horoscope::VersionText());
  EXPECT_EQ(version.err, "");

  // A command line that is not understood: status 64, as the README promises, and the reason,
  // the synopsis and a pointer to --help on the error output.
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } wrong[] = {
      {{"--colour"}, "unknown option --colour"},
      {{"-x"}, "unknown option -x"},
      {{"extra"}, "unexpected argument extra"},
      {{"--print"}, "option --print needs a destination"},
      {{"--print="}, "option --print needs a destination"},
      {{"--menu", "--print", ""}, "option --print needs a destination"},
      {{"--version", "--bogus"}, "unknown option --bogus"},
      {{"--encoding"}, "option --encoding needs cp437 or utf-8"},
      {{"--encoding="}, "option --encoding needs cp437 or utf-8"},
      {{"--encoding", "latin1"}, "unknown encoding latin1 (cp437 or utf-8)"},
      {{"--encoding=utf-16", "--menu"}, "unknown encoding utf-16 (cp437 or utf-8)"},
      {{"--four-digit-years", "--legacy-almanac"},
       "--four-digit-years cannot be used with --legacy-almanac: the original almanac ends in "
       "1990"},
      {{"--legacy-almanac", "--solar-terms"},
       "--solar-terms cannot be used with --legacy-almanac: the original charts follow the "
       "moon"},
      {{"--day-starts-at-23"}, "--day-starts-at-23 needs --solar-terms"},
  };
  // The row with --version before --bogus shows that the whole line is checked before an option is
  // answered: the version is not printed, and standard output stays empty.
  for (const auto& c : wrong) {
    const flow_test::Run run = RunHoroscope(c.args, "", dir.path());
    EXPECT_EQ(run.status, 64) << c.reason;
    EXPECT_EQ(run.out, "") << c.reason;
    EXPECT_EQ(run.err, "horoscope: " + c.reason + "\n" + horoscope::Synopsis("horoscope") +
                           "Try 'horoscope --help' for more information.\n");
  }
}

// Standard output full or closed: the answer is not lost in silence.
TEST(CommandLine, HelpAndVersionToAFullDeviceOrAClosedOutput) {
  flow_test::TempDir dir("fullhelp");
  flow_test::Launch full;
  full.stdoutPath = "/dev/full";
  flow_test::Launch closed;
  // Descriptor 1 is standard output. Here it is not open at all, so the write fails for a bad
  // descriptor, where the full device fails for want of room.
  closed.closed = {1};
  for (const auto& [launch, reason] : {std::pair{full, "No space left on device"},
                                       std::pair{closed, "Bad file descriptor"}}) {
    for (const char* option : {"--help", "--version"}) {
      const flow_test::Run run = RunHoroscope({option}, "", dir.path(), {}, launch);
      EXPECT_EQ(run.status, 2) << option;
      EXPECT_EQ(run.err, std::string("horoscope: Unable to write to standard output: ") + reason +
                             "\n")
          << option;
    }
  }
}

TEST(CommandLine, EndOfInputDuringQuerentEntry) {
  flow_test::TempDir dir("eof");
  // The input ends before the first answer, or after the name and the sex with the date still to
  // come. Both the quick flow and the menu must then stop, not ask for ever.
  for (const char* input : {"", "Ann\nf\n"}) {
    EXPECT_EQ(RunHoroscope({}, input, dir.path()).status, 1) << input;
    EXPECT_EQ(RunHoroscope({"--menu"}, input, dir.path()).status, 1) << input;
  }
}

}  // namespace
