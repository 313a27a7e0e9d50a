// Reading a command line: the GNU forms of options, values and operands, and where it stops.
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

using Kind = CommandLineItem::Kind;

constexpr int kFormat = 256, kFourDigits = 257, kPrint = 258;
constexpr LongOption kOptions[] = {
    {"help", false, 'h', 'h'},
    {"format", true, kFormat},
    {"four-digit-years", false, kFourDigits},
    {"print", true, kPrint},
};

// An item as a line of text, so a case reads as what the program is told.
std::string Show(const CommandLineItem& item) {
  switch (item.kind) {
    case Kind::kOption:
      return "option " + std::to_string(item.id) + (item.value.empty() ? "" : "=" + item.value);
    case Kind::kOperand:
      return std::string(item.afterDoubleDash ? "operand after -- " : "operand ") + item.value;
    case Kind::kUnknown:
      return "unknown " + item.word;
    case Kind::kAmbiguous:
      return AmbiguousOptionMessage(item);
    case Kind::kMissingValue:
      return "missing value " + std::to_string(item.id);
    case Kind::kUnwantedValue:
      return "unwanted value " + item.word + " " + std::to_string(item.id);
  }
  return "?";
}

std::vector<std::string> Read(std::vector<const char*> args) {
  args.insert(args.begin(), "program");
  std::vector<std::string> shown;
  for (const CommandLineItem& item :
       ReadCommandLine(static_cast<int>(args.size()), args.data(), kOptions)) {
    shown.push_back(Show(item));
  }
  return shown;
}

TEST(CommandLine, TheGnuForms) {
  const struct {
    std::vector<const char*> args;
    std::vector<std::string> items;
  } cases[] = {
      {{}, {}},
      {{"--help", "-h"}, {"option 104", "option 104"}},
      // A unique prefix, an exact name that is also a prefix of nothing else.
      {{"--he", "--fo", "--pr", "x"}, {"option 104", "ambiguous"}},
      {{"--form", "json", "--four"}, {"option 256=json", "option 257"}},
      // Both forms of a value; a value that looks like an option is still the value.
      {{"--print=a b", "--print", "--help", "--print="},
       {"option 258=a b", "option 258=--help", "option 258"}},
      // Words that are not options keep their place among the options.
      {{"show", "--help", "5"}, {"operand show", "option 104", "operand 5"}},
      {{"-"}, {"operand -"}},
      // "--" ends the options: what follows is taken as it stands.
      {{"--help", "--", "--print", "-h", "--"},
       {"option 104", "operand after -- --print", "operand after -- -h", "operand after -- --"}},
      {{"--"}, {}},
      // The first fault ends the list.
      {{"--colour", "--help"}, {"unknown --colour"}},
      {{"--help=yes"}, {"unwanted value --help=yes 104"}},
      {{"--he=yes"}, {"unwanted value --he=yes 104"}},
      {{"-hx", "--help"}, {"option 104", "unknown -x"}},
      {{"-xh"}, {"unknown -x"}},
      {{"--print"}, {"missing value 258"}},
      {{"--help", "--pri"}, {"option 104", "missing value 258"}},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const char* arg : c.args) line += std::string(" ") + arg;
    SCOPED_TRACE("program" + line);
    std::vector<std::string> expected = c.items;
    for (std::string& item : expected) {
      if (item == "ambiguous")
        item = "option '--fo' is ambiguous; possibilities: '--format' '--four-digit-years'";
    }
    EXPECT_EQ(Read(c.args), expected);
  }
}

// An ambiguous prefix with a value names the prefix alone; an unknown word lists nothing.
TEST(CommandLine, AmbiguousPrefixes) {
  const char* args[] = {"program", "--f=x"};
  const std::vector<CommandLineItem> items = ReadCommandLine(2, args, kOptions);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(AmbiguousOptionMessage(items[0]),
            "option '--f' is ambiguous; possibilities: '--format' '--four-digit-years'");
  const char* unknown[] = {"program", "--fx"};
  const std::vector<CommandLineItem> none = ReadCommandLine(2, unknown, kOptions);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].kind, Kind::kUnknown);
  EXPECT_TRUE(none[0].candidates.empty());
}

TEST(CommandLine, AValueToAnOptionThatTakesNoneNamesTheOptionInFull) {
  for (const char* arg : {"--help=yes", "--he=yes", "--help="}) {
    SCOPED_TRACE(arg);
    std::vector<const char*> args = {"program", arg};
    const std::vector<CommandLineItem> items =
        ReadCommandLine(static_cast<int>(args.size()), args.data(), kOptions);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(UnwantedValueMessage(items[0], kOptions), "option '--help' doesn't allow an argument");
  }
}

TEST(CommandLine, AQuotedValueIsCutAtEightyCharactersWithAMark) {
  const std::string dragons80 = [] {
    std::string s;
    for (int i = 0; i < 80; ++i) s += "龍";
    return s;
  }();
  const auto times = [](int n, const char* text) {
    std::string s;
    for (int i = 0; i < n; ++i) s += text;
    return s;
  };
  const struct {
    std::string value, quoted;
  } cases[] = {
      {"", ""},
      {"Lhasa", "Lhasa"},
      {std::string(80, 'x'), std::string(80, 'x')},
      {std::string(81, 'x'), std::string(80, 'x') + "..."},
      {std::string(100000, 'x'), std::string(80, 'x') + "..."},
      // Characters, not bytes: 80 of three bytes each are whole; the 81st is cut off whole.
      {dragons80, dragons80},
      {dragons80 + "龍", dragons80 + "..."},
      {std::string(79, 'x') + "龍龍", std::string(79, 'x') + "龍..."},
      // A byte that is not UTF-8 counts as one character.
      {std::string(81, '\xff'), std::string(80, '\xff') + "..."},
      // A line feed and a tab as their pictures, so that the message stays one line; the other
      // controls as they are, for the message's own translation to the screen.
      {"a\nb\tc", "a\u25d9b\u25cbc"},
      {"\n", "\u25d9"},
      {"\t\t", "\u25cb\u25cb"},
      {"\r\x1b[2J\x7f\x01", "\r\x1b[2J\x7f\x01"},
      // A picture of three bytes counts as the one character it stands for.
      {std::string(80, '\n'), times(80, "\u25d9")},
      {std::string(81, '\n'), times(80, "\u25d9") + "..."},
      {std::string(79, 'x') + "\n\n", std::string(79, 'x') + "\u25d9..."},
      {std::string(5000, '\t'), times(80, "\u25cb") + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedValue(c.value), c.quoted) << c.value.size();
  // The GNU messages quote what was typed so too.
  CommandLineItem ambiguous;
  ambiguous.word = "--f" + std::string(200, 'o');
  ambiguous.candidates = {"--format", "--four-digit-years"};
  EXPECT_EQ(AmbiguousOptionMessage(ambiguous),
            "option '--f" + std::string(77, 'o') +
                "...' is ambiguous; possibilities: '--format' '--four-digit-years'");
}

}  // namespace
}  // namespace common
