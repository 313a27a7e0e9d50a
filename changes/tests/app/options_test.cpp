// The command line: what it accepts, and the texts of --help and --version.
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/data_files.h"

namespace changes {
namespace {

ParsedOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "changes");
  return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, WhatTheCommandLineAccepts) {
  const struct {
    std::vector<const char*> args;
    bool ok, help, version;
    std::string error;
  } cases[] = {
      {{}, true, false, false, ""},
      {{"--help"}, true, true, false, ""},
      {{"-h"}, true, true, false, ""},
      {{"--version"}, true, false, true, ""},
      {{"--version", "-h"}, true, true, true, ""},
      {{"--bogus"}, false, false, false, "unknown option '--bogus'"},
      {{"--help", "-x"}, false, false, false, "unknown option '-x'"},
      {{"--help=yes"}, false, false, false, "unknown option '--help=yes'"},
      {{"-"}, false, false, false, "unknown option '-'"},
      {{"session.ses"}, false, false, false, "unexpected argument 'session.ses'"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const char* arg : c.args) line += std::string(" ") + arg;
    SCOPED_TRACE("changes" + line);
    const ParsedOptions parsed = Parse(c.args);
    EXPECT_EQ(parsed.ok, c.ok);
    EXPECT_EQ(parsed.error, c.error);
    if (c.ok) {
      EXPECT_EQ(parsed.options.help, c.help);
      EXPECT_EQ(parsed.options.version, c.version);
    }
  }
  EXPECT_EQ(UsageErrorText("unknown option '--bogus'"),
            "changes: unknown option '--bogus'\n"
            "Try 'changes --help' for more information.\n");
}

TEST(Options, TheHelpText) {
  EXPECT_EQ(UsageText(),
            "Usage: changes [OPTION]...\n"
            "A consultation of the Book of Changes, the Changes of Tavrel, on a terminal of\n"
            "at least 80 columns and 25 rows that shows UTF-8.\n"
            "\n"
            "  -h, --help                 show this help and exit\n"
            "  --version                  show the version and the licence and exit\n"
            "\n"
            "Environment:\n"
            "  CHANGES_DATA     the folder of the data files; when it is set, the program's\n"
            "                   own data folders are not looked in\n"
            "  CHANGES_PRINTER  the print command for a session, split on blanks and run\n"
            "                   without a shell (default: lp)\n"
            "\n"
            "The data files (JUDGES.DAT, SEEK1.DAT, SEEK2.DAT, GLOSS.DAT, INSTRUCT.DAT) are\n"
            "looked for in the current directory first, then in $CHANGES_DATA when it is set,\n"
            "otherwise in share/changes beside the program's bin folder and then in\n" +
                std::string(InstalledDataDirectory()) +
                ".\n"
                "\n"
                "See changes(1) or 'man changes' for the full manual.\n");
}

// The lines that list an option (two blanks and a dash) name options the command line takes,
// every line fits 80 columns.
TEST(Options, TheHelpListsWhatTheCommandLineTakes) {
  std::istringstream lines(UsageText());
  int listed = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.rfind("  -", 0) != 0) continue;
    ++listed;
    std::istringstream words(line);
    for (std::string word; words >> word && word[0] == '-';) {
      if (word.back() == ',') word.pop_back();
      EXPECT_TRUE(Parse({word.c_str()}).ok) << word;
    }
  }
  EXPECT_EQ(listed, 2);
}

TEST(Options, TheVersionText) {
  EXPECT_EQ(VersionText(),
            "changes " CHANGES_VERSION
            "\n"
            "Copyright (C) 2026 The Tavrel Programming Group\n"
            "This program and its texts may be copied and passed on freely for private use,\n"
            "as long as nothing is changed and no fee is charged.\n");
}

}  // namespace
}  // namespace changes
