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
    CastMethod cast = CastMethod::kKeys;
  } cases[] = {
      {{}, true, false, false, ""},
      {{"--help"}, true, true, false, ""},
      {{"-h"}, true, true, false, ""},
      {{"--version"}, true, false, true, ""},
      {{"--version", "-h"}, true, true, true, ""},
      {{"--cast", "coins"}, true, false, false, "", CastMethod::kCoins},
      {{"--cast=yarrow"}, true, false, false, "", CastMethod::kYarrow},
      {{"--cast", "yarrow", "--cast", "keys"}, true, false, false, "", CastMethod::kKeys},
      {{"--cast"}, false, false, false, "--cast needs a method: keys, coins or yarrow"},
      {{"--cast", "dice"},
       false,
       false,
       false,
       "unknown casting method 'dice': keys, coins or yarrow"},
      {{"--bogus"}, false, false, false, "unknown option '--bogus'"},
      {{"--help", "-x"}, false, false, false, "unknown option '-x'"},
      {{"--help=yes"}, false, false, false, "unknown option '--help=yes'"},
      {{"-"}, false, false, false, "unknown option '-'"},
      {{"session.ses"}, false, false, false, "unexpected argument 'session.ses'"},
      // The GNU forms: a unique prefix, both forms of a value, "--" ends the options.
      {{"--ver", "--he"}, true, true, true, ""},
      {{"--ca", "coins"}, true, false, false, "", CastMethod::kCoins},
      {{"--c=yarrow", "--"}, true, false, false, "", CastMethod::kYarrow},
      {{"--"}, true, false, false, ""},
      {{"--", "--help"}, false, false, false, "unexpected argument '--help'"},
      {{"--", "-"}, false, false, false, "unexpected argument '-'"},
      {{"--ca"}, false, false, false, "--cast needs a method: keys, coins or yarrow"},
      {{"--versions"}, false, false, false, "unknown option '--versions'"},
      {{"extra", "--bogus"}, false, false, false, "unexpected argument 'extra'"},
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
      EXPECT_EQ(parsed.options.cast, c.cast);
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
            "  --cast METHOD              how each line is cast: keys (the default), coins or\n"
            "                             yarrow\n"
            "  -h, --help                 show this help and exit\n"
            "  --version                  show the version and the licence and exit\n"
            "\n"
            "Casting: each of the six key presses sets one line, bottom up. With keys its\n"
            "value comes from the moment of the key press, so 6, 7, 8 and 9 come about\n"
            "equally often. With coins three coins are tossed (heads 3, tails 2): 6 and 9\n"
            "one time in 8 each, 7 and 8 three times in 8. With yarrow the stalks are\n"
            "counted: 6 one time in 16, 7 five, 8 seven and 9 three times in 16. Coins and\n"
            "yarrow draw on the system's random source.\n"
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
    std::vector<std::string> args;
    for (std::string word; words >> word && (word[0] == '-' || word == "METHOD");) {
      if (word.back() == ',') word.pop_back();
      args.push_back(word == "METHOD" ? "coins" : word);
    }
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    EXPECT_TRUE(Parse(argv).ok) << line;
  }
  EXPECT_EQ(listed, 3);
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
