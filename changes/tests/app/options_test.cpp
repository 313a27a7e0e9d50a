// The command line: what it accepts, and the texts of --help and --version.
#include "app/options.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/data_files.h"
#include "parsed_options.h"

namespace changes {
namespace {

// Runs each row's words through Parse and compares the outcome. Besides single options the rows
// pin how faults rank: a bad word is refused even after --help, and of two bad words the first is
// named, so "extra --bogus" complains of 'extra'. A shortened option is named in full in its
// message, as --no-j=1 gives '--no-journal'.
TEST(Options, WhatTheCommandLineAccepts) {
  const struct {
    // The words as typed after the program's name, which the row leaves out.
    std::vector<const char*> args;
    // help and version are compared only in rows where ok is true. In a refused row they are
    // fillers: "--help -x" lists help as false, though nothing checks what the parser had set by
    // then.
    bool ok, help, version;
    // Compared in every row, so an accepted command line must also leave the error empty.
    std::string error;
    // The default lets a row leave the method out, and such an accepted row then checks that the
    // method is keys when no --cast is given. Where --cast comes twice the last one counts: yarrow
    // and then keys expects kKeys.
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
      // A known option given a value it does not take is named as known, in full.
      {{"--help=yes"}, false, false, false, "option '--help' doesn't allow an argument"},
      {{"--no-j=1"}, false, false, false, "option '--no-journal' doesn't allow an argument"},
      {{"--journal=show"}, false, false, false, "option '--journal' doesn't allow an argument"},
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
    // The command line is rebuilt for the trace below, so that a failure names the row it came
    // from; the comparisons alone would show only a flag or a message.
    for (const char* arg : c.args) line += std::string(" ") + arg;
    SCOPED_TRACE("changes" + line);
    const Parsed parsed = Parse(c.args);
    EXPECT_EQ(parsed.ok, c.ok);
    EXPECT_EQ(parsed.error, c.error);
    // The options are looked at only after a successful parse; what a refused command line leaves
    // in them is no part of what is tested.
    if (c.ok) {
      EXPECT_EQ(parsed.options.help, c.help);
      EXPECT_EQ(parsed.options.version, c.version);
      EXPECT_EQ(parsed.options.cast, c.cast);
    }
  }
  // UsageErrorText puts the program's name before the message and the hint after it, each line
  // ended by a line feed. In the second call the escape character is expected as U+2190 and the
  // bell as U+2022, while the printable characters between them stay as they are.
  EXPECT_EQ(UsageErrorText("unknown option '--bogus'"),
            "changes: unknown option '--bogus'\n"
            "Try 'changes --help' for more information.\n");
  // A word of the command line that would set the terminal's title, or ring it, is shown.
  EXPECT_EQ(UsageErrorText("unexpected argument '\x1b]0;x\a'"),
            "changes: unexpected argument '\u2190]0;x\u2022'\n"
            "Try 'changes --help' for more information.\n");
}

// A value a message quotes is cut to its first 80 characters with "..." after them, as
// horoscope's messages and the GNU ones cut it, and its line feeds and tabs are pictures: a
// value of 5,000 characters cannot flood the error output nor one with a line feed split it.
// Messages that name no value stay as they are.
TEST(Options, AQuotedValueIsCutAtEightyCharactersAndKeptOnOneLine) {
  // Lengths on both sides of the limit: 80 characters are quoted whole, 81 already lose the last
  // one and gain the dots. The dashes of a word count towards the 80, so "--" and 5,000 x keep 78
  // of the x, and "-" keeps 79.
  const std::string x80(80, 'x'), x81(81, 'x'), x5000(5000, 'x');
  const std::string cut = x80 + "...";
  const struct {
    // Strings that own their text, unlike the literals of the test above, because many of these
    // words are put together at run time.
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--cast", x5000}, "unknown casting method '" + cut + "': keys, coins or yarrow"},
      {{"--cast", x80}, "unknown casting method '" + x80 + "': keys, coins or yarrow"},
      {{"--cast", x81}, "unknown casting method '" + cut + "': keys, coins or yarrow"},
      {{"--cast=co\nins\t"}, "unknown casting method 'co\u25d9ins\u25cb': keys, coins or yarrow"},
      {{"--" + x5000}, "unknown option '--" + std::string(78, 'x') + "...'"},
      {{x5000}, "unexpected argument '" + cut + "'"},
      {{"--", "-" + x5000}, "unexpected argument '-" + std::string(79, 'x') + "...'"},
      {{"a\nb", "--lines", "796886"}, "unexpected argument 'a\u25d9b'"},
      {{x5000, "--bogus"}, "unexpected argument '" + cut + "'"},
      {{"--help=" + x5000}, "option '--help' doesn't allow an argument"},
      // The words of --journal.
      {{"--journal", x5000}, "unknown journal verb '" + cut + "': show, search or export"},
      {{"--journal", "li\nst"}, "unknown journal verb 'li\u25d9st': show, search or export"},
      {{"--journal", "export", x5000}, "unexpected argument '" + cut + "'"},
      {{"--journal", "export", "--format", x5000},
       "unknown export format '" + cut + "': json or text"},
      {{"--journal", "export", "--format", "js\ton"},
       "unknown export format 'js\u25cbon': json or text"},
      // --lines, --format and --question name the fault, not the value.
      {{"--lines", x5000}, "--lines takes the six line values 6 to 9, bottom line first (796886)"},
      {{"--lines", "796886", "--format", x5000}, "--format takes text or json"},
      {{"--lines", "796886", "--question", x5000},
       "--question: a question has at most 300 characters"},
      {{"--lines", "796886", "--question", "why\n"},
       "--question: a question cannot hold control characters"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> args;
    // Parse takes C strings, so these pointers borrow from the row's own strings. The loop
    // variable is a reference to the row, which keeps them valid throughout the call.
    for (const std::string& a : c.args) args.push_back(a.c_str());
    // The trace shows the expected message rather than the words, which may be 5,000 characters
    // long.
    SCOPED_TRACE(c.error);
    const Parsed parsed = Parse(args);
    EXPECT_FALSE(parsed.ok);
    // The message is already cut and kept on one line as it leaves the parser. UsageErrorText must
    // then add only its prefix and hint, which the next check proves by building the expected
    // output from the same text.
    EXPECT_EQ(parsed.error, c.error);
    // On standard error: the message and the hint, two lines.
    EXPECT_EQ(UsageErrorText(parsed.error),
              "changes: " + c.error + "\nTry 'changes --help' for more information.\n");
  }
}

// The one-shot reading: --lines, or --cast coins|yarrow with --format; --question with them.
TEST(Options, TheOneShotReading) {
  // The rows cover both ways into a one-shot reading and the mixtures that are refused. Six values
  // are needed, each from 6 to 9: five digits, seven digits, a 5 among them, a letter and no value
  // at all give the same message. An empty question, as in --question=, is accepted, but
  // --question with no value after it is not.
  const struct {
    std::vector<const char*> args;
    std::string error;  // empty when accepted
    // Left out in refused rows, where it is not compared.
    bool oneShot = false;
  } cases[] = {
      {{"--lines", "796886"}, "", true},
      {{"--lines=666999", "--format", "json", "--question", "Why?"}, "", true},
      {{"--cast", "coins", "--format", "text"}, "", true},
      {{"--cast=yarrow", "--format=json", "--question="}, "", true},
      {{"--cast", "coins"}, "", false},
      {{"--lines", "79688"},
       "--lines takes the six line values 6 to 9, bottom line first (796886)"},
      {{"--lines", "7968861"},
       "--lines takes the six line values 6 to 9, bottom line first (796886)"},
      {{"--lines", "796856"},
       "--lines takes the six line values 6 to 9, bottom line first (796886)"},
      {{"--lines", "79688x"},
       "--lines takes the six line values 6 to 9, bottom line first (796886)"},
      {{"--lines"}, "--lines takes the six line values 6 to 9, bottom line first (796886)"},
      {{"--lines", "796886", "--format", "html"}, "--format takes text or json"},
      {{"--lines", "796886", "--format"}, "--format needs a form: json or text"},
      {{"--lines", "796886", "--cast", "coins"},
       "--lines and --cast cannot be used together: the lines are given"},
      {{"--format", "json"},
       "--format goes with --lines NNNNNN, --cast coins or yarrow, or --journal export"},
      {{"--cast", "keys", "--format", "json"},
       "--format goes with --lines NNNNNN, --cast coins or yarrow, or --journal export"},
      {{"--question", "Why?"}, "--question goes with --lines, or with --cast and --format"},
      {{"--cast", "coins", "--question", "Why?"},
       "--question goes with --lines, or with --cast and --format"},
      {{"--lines", "796886", "--question"}, "--question needs a question"},
      {{"--lines", "796886", "--question", "A\nB"},
       "--question: a question cannot hold control characters"},
      {{"--lines", "796886", "--question", "\xc3"}, "--question: the question is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const char* arg : c.args) line += std::string(" ") + arg;
    SCOPED_TRACE("changes" + line);
    const Parsed parsed = Parse(c.args);
    // A row has no flag of its own for success: an empty expected message stands for acceptance.
    EXPECT_EQ(parsed.ok, c.error.empty());
    EXPECT_EQ(parsed.error, c.error);
    if (parsed.ok) {
      // Acceptance alone does not make a reading one-shot: "--cast coins" is valid with this flag
      // false, and adding --format text turns it true. With --lines the flag is true even without
      // --format.
      EXPECT_EQ(parsed.options.oneShot, c.oneShot);
    }
  }
  // The longest question taken and the shortest one refused for its length, one character apart.
  const std::string longest(300, 'x'), longer(301, 'x');
  EXPECT_TRUE(Parse({"--lines", "796886", "--question", longest.c_str()}).ok);
  EXPECT_EQ(Parse({"--lines", "796886", "--question", longer.c_str()}).error,
            "--question: a question has at most 300 characters");
  const Parsed lines = Parse({"--lines", "796886"});
  // The digits become numbers in the order typed, bottom line first: the first 7 of 796886 lands
  // at index 0 and the last 6, the top line, at index 5.
  EXPECT_EQ(lines.options.lines, (std::array<int, 6>{7, 9, 6, 8, 8, 6}));
  // Without --format the field stays empty instead of being set to text, so later code can still
  // tell that no form was named.
  EXPECT_FALSE(lines.options.format.has_value());
}

TEST(Options, TheHelpText) {
  // The help is compared character for character, so a change of its wording has to be made here
  // too. Only the installed data folder is taken from the program, because it differs between
  // builds.
  EXPECT_EQ(UsageText(),
            "Usage: changes [OPTION]...\n"
            "       changes --lines NNNNNN [--format FORM] [--question TEXT]\n"
            "       changes --cast coins|yarrow --format FORM [--question TEXT]\n"
            "A consultation of the Book of Changes, the Changes of Tavrel, on a terminal of\n"
            "at least 80 columns and 25 rows that shows UTF-8.\n"
            "\n"
            "  --cast METHOD              how each line is cast: keys (the default), coins\n"
            "                             or yarrow\n"
            "  --lines NNNNNN             write the reading of these six line values (6 to\n"
            "                             9, bottom line first) and exit: no terminal needed\n"
            "  --format FORM              text (the default) or json: the reading on\n"
            "                             standard output; with --cast coins or yarrow, a\n"
            "                             reading cast without a terminal\n"
            "  --question TEXT            the question, written with the reading; the\n"
            "                             reading is then added to the journal\n"
            "  --no-journal               add nothing of this run to the journal\n"
            "  --journal                  list the newest 50 entries of the journal and exit\n"
            "  --journal show N           show entry N of the journal and exit\n"
            "  --journal search WORDS     list the newest 50 entries whose question or\n"
            "                             comments hold a word starting with each of the\n"
            "                             words (Chinese, Japanese and Korean: any part),\n"
            "                             and exit\n"
            "  --journal export --format json|text\n"
            "                             write out every entry, oldest first, and exit\n"
            "  -h, --help                 show this help and exit\n"
            "  --version                  show the version and the licence and exit\n"
            "\n"
            "Keys: type a choice's number and press Enter; a Y or N answer, too, is\n"
            "confirmed with Enter; Backspace corrects; typed lines end with Enter. A cast\n"
            "line and \"Press any key to continue\" take a single key. Cursor, function and\n"
            "Alt keys are ignored. Ctrl-C ends the program at any prompt, Ctrl-Z suspends\n"
            "it.\n"
            "\n"
            "Casting: each of the six key presses sets one line, bottom up. With keys its\n"
            "value comes from how long the program waited for the key, so 6, 7, 8 and 9\n"
            "come about equally often. With coins three coins are tossed (heads 3, tails\n"
            "2): 6 and 9 one time in 8 each, 7 and 8 three times in 8. With yarrow the\n"
            "stalks are counted: 6 one time in 16, 7 five, 8 seven and 9 three times in\n"
            "16. Coins and yarrow draw on the system's random source.\n"
            "\n"
            "Journal: every consultation at the terminal that reaches its hexagram is added\n"
            "to the journal, dated, with its method, lines and hexagrams, and with the\n"
            "question, comments and session file when it is recorded. A reading written to\n"
            "standard output is added, with its question, when --question is given.\n"
            "\n"
            "Environment:\n"
            "  CHANGES_DATA     the folder of the data files; when it is set, the program's\n"
            "                   own data folders are not looked in\n"
            "  CHANGES_PRINTER  the print command for a session, split on blanks and run\n"
            "                   without a shell (default: lp)\n"
            "  CHANGES_JOURNAL  the journal file (default:\n"
            "                   $XDG_DATA_HOME/changes/journal.sqlite, with\n"
            "                   ~/.local/share when XDG_DATA_HOME is unset)\n"
            "  NO_COLOR         when not empty, no colours: bright ones show as bold\n"
            "\n"
            "The data files (JUDGES.DAT, SEEK1.DAT, SEEK2.DAT, GLOSS.DAT, INSTRUCT.DAT) are\n"
            "looked for in the current directory first, then in $CHANGES_DATA alone when it\n"
            "is set; otherwise in $XDG_DATA_HOME/changes (~/.local/share/changes when it is\n"
            "not set), in changes under each folder of $XDG_DATA_DIRS\n"
            "(/usr/local/share:/usr/share), in share/changes beside the program's bin folder\n"
            "and then in\n" +
                std::string(InstalledDataDirectory()) +
                ".\n"
                "\n"
                "See changes(1) or 'man changes' for the full manual.\n");
}

// The lines that list an option (two blanks and a dash) name options the command line takes,
// with the words of their forms (a placeholder stands for a value of its kind); every line
// fits 79 columns (a terminal of 80 wraps a line that fills the last one).
TEST(Options, TheHelpListsWhatTheCommandLineTakes) {
  std::istringstream lines(UsageText());
  // Counts the option lines, so that the test cannot pass by finding none to check.
  int listed = 0;
  for (std::string line; std::getline(lines, line);) {
    // size() counts bytes, which equals columns as long as the help is plain ASCII. The line with
    // the installed data folder is measured too: with its full stop it fits only if the path has
    // at most 78 characters.
    EXPECT_LE(line.size(), 79u) << line;
    // rfind with position 0 looks for the prefix at the start of the line only. Usage lines,
    // continuation lines and the environment variables do not begin with two blanks and a dash,
    // and are passed over.
    if (line.rfind("  -", 0) != 0) continue;
    ++listed;
    // The form ends where its description starts, at column 30, unless it fills the line.
    const bool described = line.size() > 29 && line.substr(27, 2) == "  ";
    // For "  --cast METHOD" the two characters at index 27 are blanks, so the first 29 characters
    // are the form. In "  --journal export --format json|text" index 28 holds the j of json, so
    // the whole line is read as the form.
    std::istringstream words(described ? line.substr(0, 29) : line);
    const std::map<std::string, std::string> placeholders = {
        {"METHOD", "coins"}, {"N", "1"},       {"WORDS", "coast"}, {"json|text", "json"},
        {"NNNNNN", "796886"}, {"FORM", "json"}, {"TEXT", "Why?"}};
    std::vector<std::string> args;
    for (std::string word; words >> word;) {
      // Turns "-h," into "-h"; that line is then parsed with both its spellings at once, "-h
      // --help".
      if (word.back() == ',') word.pop_back();
      args.push_back(placeholders.contains(word) ? placeholders.at(word) : word);
    }
    std::vector<const char*> argv;
    // The pointers are collected only once args is complete: a vector that grows may move its
    // strings and leave earlier pointers dangling.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    // --format and --question go with the lines of a reading.
    std::vector<const char*> withLines = argv;
    withLines.insert(withLines.end(), {"--lines", "796886"});
    // One of the two parses is enough. "--format json" is refused alone and accepted with the
    // lines added, while "--cast coins" is accepted alone and would be refused with them.
    EXPECT_TRUE(Parse(argv).ok || Parse(withLines).ok) << line;
  }
  // An option line added to the help or taken from it changes this number. The three longer
  // --journal forms count separately, and -h with --help counts as one line.
  EXPECT_EQ(listed, 11);
}

// The one message of a run that ends early: the random source that failed and the system's
// reason.
TEST(Options, TheMessageWhenTheSystemGivesNoRandomBytes) {
  // The failure carries an error number and the name of what failed; the message gives the name
  // first, then the system's text for the number.
  EXPECT_EQ(NoRandomBytesText(common::Failure(ENOSYS, "getrandom")),
            "no random bytes from the system: getrandom: Function not implemented");
  // A second source with another error shows that both parts come from the failure and are not
  // fixed words.
  EXPECT_EQ(NoRandomBytesText(common::Failure(ENOENT, "/dev/urandom")),
            "no random bytes from the system: /dev/urandom: No such file or directory");
}

TEST(Options, TheVersionText) {
  // CHANGES_VERSION is a string literal joined to its neighbours at compile time, so the expected
  // text follows the version of the build while the rest is fixed here.
  EXPECT_EQ(VersionText(),
            "changes " CHANGES_VERSION
            "\n"
            "Copyright (C) 2026 The Tavrel Programming Group\n"
            "License MIT (Expat): <https://opensource.org/licenses/MIT>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace
}  // namespace changes
