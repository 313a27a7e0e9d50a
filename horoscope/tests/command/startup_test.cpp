// The command line and the banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/banner.h"
#include "command/options.h"
#include "platform/data_files.h"
#include "platform/stream.h"

namespace horoscope {
namespace {

// The options read, or why not, as the cases below look at them.
struct Parsed {
  bool ok = false;
  Options options;
  std::string error;
};

// Takes the arguments by value so that it can put the program name in front, where a real argument
// vector has it. After a failed read the options are default ones and only the error tells
// anything; after a good one the error is empty.
Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "horoscope");
  const common::Result<Options, std::string> read =
      ParseOptions(static_cast<int>(args.size()), args.data());
  if (!read) return {false, {}, read.error()};
  return {true, *read, ""};
}

TEST(OptionsTest, EveryOptionAndItsMistakes) {
  EXPECT_TRUE(Parse({}).ok);
  const Parsed all = Parse({"--menu", "--legacy-almanac", "--print", "PRN"});
  // Stops the test on a failure, because the options below would then be mere defaults.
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
  // A destination can be missing in three ways: no argument follows, nothing stands after the
  // equals sign, or the next argument is empty.
  EXPECT_FALSE(Parse({"--print"}).ok);
  EXPECT_FALSE(Parse({"--print="}).ok);
  EXPECT_FALSE(Parse({"--print", ""}).ok);
  EXPECT_EQ(Parse({"--colour"}).error, "unknown option --colour");
  EXPECT_EQ(Parse({"file"}).error, "unexpected argument file");
  // The encoding of the page files and destination files: code page 437 unless told.
  EXPECT_EQ(Parse({}).options.encoding, Encoding::kCp437);
  for (const char* name : {"utf-8", "UTF-8", "utf8"}) {
    EXPECT_EQ(Parse({"--encoding", name}).options.encoding, Encoding::kUtf8) << name;
    // The joined string is a temporary that lives to the end of the whole expression, so its
    // pointer holds while Parse reads it.
    EXPECT_EQ(Parse({("--encoding=" + std::string(name)).c_str()}).options.encoding,
              Encoding::kUtf8)
        << name;
  }
  EXPECT_EQ(Parse({"--encoding=utf-8", "--encoding", "cp437"}).options.encoding,
            Encoding::kCp437);  // the last one counts
  EXPECT_EQ(Parse({"--encoding", "437"}).options.encoding, Encoding::kCp437);
  EXPECT_EQ(Parse({"--encoding", "latin1"}).error, "unknown encoding latin1 (cp437 or utf-8)");
  const Parsed solar = Parse({"--four-digit-years", "--solar-terms", "--day-starts-at-23"});
  ASSERT_TRUE(solar.ok);
  EXPECT_TRUE(solar.options.solarTerms);
  EXPECT_TRUE(solar.options.dayStartsAt23);
  EXPECT_FALSE(Parse({"--menu"}).options.solarTerms);
}

// The GNU forms: a unique prefix for the option, "--" for the end of the options.
TEST(OptionsTest, PrefixesAndTheEndOfTheOptions) {
  // Each prefix fits one option only: --pr is enough for --print because --place parts from it at
  // the second letter.
  const Parsed prefixes = Parse({"--men", "--pr=out.txt", "--leg", "--h"});
  ASSERT_TRUE(prefixes.ok) << prefixes.error;
  EXPECT_TRUE(prefixes.options.menu);
  EXPECT_EQ(prefixes.options.print, "out.txt");
  EXPECT_TRUE(prefixes.options.legacyAlmanac);
  EXPECT_TRUE(prefixes.options.help);
  EXPECT_EQ(Parse({"--pr", "PRN"}).options.print, "PRN");
  // --p could be --print or --place.
  EXPECT_EQ(Parse({"--p", "PRN"}).error,
            "option '--p' is ambiguous; possibilities: '--print' '--place'");
  EXPECT_EQ(Parse({"--pl", "Lhasa"}).options.place, "Lhasa");
  // The third letter decides: --fo fits both --four-digit-years and --format, --fou only the
  // first.
  EXPECT_TRUE(Parse({"--fou"}).options.fourDigitYears);
  EXPECT_EQ(Parse({"--fo"}).error,
            "option '--fo' is ambiguous; possibilities: '--four-digit-years' '--format'");
  const Parsed ended = Parse({"--menu", "--"});
  ASSERT_TRUE(ended.ok);
  EXPECT_TRUE(ended.options.menu);
  EXPECT_TRUE(Parse({"--"}).ok);
  // After "--" even the spelling of a known option is a plain argument, and the program takes
  // none. A lone "-" is likewise an unexpected argument there, but an unknown option before it.
  EXPECT_EQ(Parse({"--", "--menu"}).error, "unexpected argument --menu");
  EXPECT_EQ(Parse({"--", "-"}).error, "unexpected argument -");
  EXPECT_EQ(Parse({"-"}).error, "unknown option -");
  EXPECT_EQ(Parse({"--menux"}).error, "unknown option --menux");
  EXPECT_EQ(Parse({"--menu=yes"}).error, "option '--menu' doesn't allow an argument");
  // The message gives the full name of the option, not the prefix that was typed.
  EXPECT_EQ(Parse({"--me=yes"}).error, "option '--menu' doesn't allow an argument");
  EXPECT_EQ(Parse({"--pri"}).error, "option --print needs a destination");
  // The first mistake from the left is the one reported, so --bogus is not mentioned.
  EXPECT_EQ(Parse({"extra", "--bogus"}).error, "unexpected argument extra");
  // Short options may be run together: -h is taken first, then x is read as an option of its own,
  // and the message names just that letter.
  EXPECT_EQ(Parse({"-hx"}).error, "unknown option -x");
}

// A line feed ends a line rather than parting two, so "a\n\nb\n" gives "a", "" and "b" with no
// empty entry after them. Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Takes the option list out of the help text itself, then holds it against the expected list and
// the synopsis; sample command lines show that the parser accepts the options.
TEST(OptionsTest, HelpListsEveryOptionOnALineOfItsOwn) {
  const std::string help = UsageText("horoscope");
  // Lines relies on the closing line feed, so this is settled before the first split.
  ASSERT_EQ(help.back(), '\n');
  // The lines that start with two blanks and a dash are the option lines, one an option, and
  // each option the parser takes is there with its argument.
  std::vector<std::string> options;
  for (const std::string& line : Lines(help)) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.rfind("  -", 0) != 0) continue;
    // The option and its argument are one blank apart and the description at least two, so the
    // first double blank after the indent ends the entry: "  --print DEST  ..." gives "--print
    // DEST".
    const size_t end = line.find("  ", 2);
    ASSERT_NE(end, std::string::npos) << line;
    options.push_back(line.substr(2, end - 2));
  }
  // Comparing whole lists also catches a changed order, a doubled entry or a new option that is
  // not listed here. An option added to the help has to be added here too.
  EXPECT_EQ(options,
            (std::vector<std::string>{
                "--menu", "--print DEST", "--legacy-almanac", "--four-digit-years", "--place NAME",
                "--ask-place", "--longitude DEG", "--zone AREA/CITY", "--name NAME", "--sex m|f",
                "--born YYYY-MM-DDTHH:MM", "--format FORM", "--births FILE", "--encoding ENC",
                "--solar-terms",
                "--day-starts-at-23", "-h, --help", "--version"}));
  // Each entry is a whole command line, since some options are tried together with others, such as
  // --longitude with --zone. Only acceptance is checked here; the values read are the business of
  // the tests above.
  for (std::vector<const char*> args :
       {std::vector<const char*>{"--menu"},
        {"--print", "DEST"},
        {"--legacy-almanac"},
        {"-h"},
        {"--help"},
        {"--version"},
        {"--print=DEST"},
        {"--four-digit-years"},
        {"--place", "NAME"},
        {"--ask-place"},
        {"--longitude", "91.1", "--zone", "Asia/Shanghai"},
        {"--encoding", "utf-8"},
        {"--encoding=cp437"},
        {"--solar-terms"},
        {"--solar-terms", "--day-starts-at-23"},
        {"--name", "Ann", "--sex", "f", "--born", "1970-07-20T08:15", "--format", "json"},
        {"--name=Ann", "--sex=f", "--born=1970-07-20T08:15", "--format=text"},
        {"--births", "FILE", "--format", "csv", "--solar-terms", "--zone", "Asia/Tokyo"},
        {"--births=-", "--format=json"}}) {
    EXPECT_TRUE(Parse(args).ok) << args[0];
  }
  EXPECT_EQ(Lines(help)[0],
            "Usage: horoscope [--menu] [--print DEST] [--legacy-almanac | --four-digit-years]");
  EXPECT_EQ(Lines(help)[1],
            "         [--place NAME | --ask-place | --longitude DEG] [--zone AREA/CITY]");
  EXPECT_EQ(Lines(help)[2], "         [--encoding ENC] [--solar-terms [--day-starts-at-23]]");
  EXPECT_EQ(Lines(help)[3],
            "       horoscope --name NAME --sex m|f --born YYYY-MM-DDTHH:MM [--format FORM]");
  EXPECT_EQ(Lines(help)[4],
            "       horoscope --births FILE --format json|csv [--solar-terms] [--zone ZONE]");
  EXPECT_EQ(Lines(help)[5], "       horoscope --help | --version");
  // The synopsis names every option the list gives.
  const std::string synopsis = help.substr(0, help.find("\nComputes"));
  for (const std::string& option : options) {
    // Searching from the right finds the long name: "-h, --help" gives "--help". The name ends at
    // the next blank, so "--print DEST" gives the 7 characters of "--print"; with no blank left
    // the length is huge and substr stops at the end of the entry.
    const std::string name = option.substr(
        option.rfind("--"), option.find(' ', option.rfind("--")) - option.rfind("--"));
    EXPECT_NE(synopsis.find(name), std::string::npos) << name;
  }
  EXPECT_NE(help.find("--print=DEST"), std::string::npos);
  // What the program does, for which births, where it looks, what it reads from the
  // environment, how it ends, and where the manual is.
  for (const std::string& told :
       {std::string("1 January 1902 to 31 December 1990"), std::string("HOROSCOPE_PRINTER"),
        std::string("HOROSCOPE_DATA"), std::string(InstalledDataDirectory()),
        std::string("PRN or LPT1 to LPT3 the printer, CON the screen, NUL nothing"),
        std::string("64 for a command line"),
        std::string("\nSee horoscope(1) or 'man horoscope' for the full manual.\n")}) {
    // Only the presence of each phrase is checked, not its place, so the help may be rearranged
    // around them. A phrase that is wrapped differently no longer matches.
    EXPECT_NE(help.find(told), std::string::npos) << told;
  }
}

// Compares the text byte for byte, so a change of wording or line breaks has to be made here as
// well. HOROSCOPE_VERSION must be a string literal, as it is joined to its neighbours at compile
// time.
TEST(OptionsTest, VersionAndLicence) {
  EXPECT_EQ(VersionText(),
            "horoscope " HOROSCOPE_VERSION
            "\n"
            "Copyright (C) 2026 The Tavrel Programming Group\n"
            "License MIT (Expat): <https://opensource.org/licenses/MIT>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n"
            "The gazetteer of places is drawn from GeoNames (https://www.geonames.org/),\n"
            "licensed under CC BY 4.0, as Debian's libgeonames ships it, and from Unicode\n"
            "CLDR (https://cldr.unicode.org/), under the Unicode licence: the names of the\n"
            "cities of time zones in every language and of countries in English.\n");
}

TEST(BannerTest, FramedLinesAreFortyTwoColumnsAfterTheTab) {
  MemoryStream out;
  BANNER(out);
  const std::string& text = out.Text();
  EXPECT_EQ(text.substr(0, 2), "\n\n");
  size_t lines = 0;
  // Finds each framed line by the line feed, tab and two blanks before it, and goes on one
  // character later for the next.
  for (size_t at = text.find("\n\t  "); at != std::string::npos; at = text.find("\n\t  ", at + 1)) {
    const size_t end = text.find('\n', at + 1);
    // Skips those 4 lead characters, so the measured part runs from the left star to the right
    // one: 40 columns of text and 2 stars make 42. The last line may lack a line feed and then
    // runs to the end of the text.
    const std::string line =
        text.substr(at + 4, (end == std::string::npos ? text.size() : end) - at - 4);
    EXPECT_EQ(line.size(), 42u) << line;
    ++lines;
  }
  // Without this count a banner with no framed line at all would pass the loop.
  EXPECT_EQ(lines, 7u);
  EXPECT_EQ(text.substr(text.size() - 2), "*\n");
  // Text is centred in 40 columns: "ab" leaves 38 blanks, 19 on each side.
  EXPECT_EQ(BannerLine("ab"), "\n\t  *                   ab                   *");
  // An odd number of blanks puts the extra one on the right: "abc" leaves 37, so 18 before and 19
  // after.
  EXPECT_EQ(BannerLine("abc"), "\n\t  *                  abc                   *");
  // Text wider than the frame is cut to 40 characters, which keeps the right star in its column.
  EXPECT_EQ(BannerLine(std::string(50, 'x')), "\n\t  *" + std::string(40, 'x') + "*");
}

}  // namespace
}  // namespace horoscope
