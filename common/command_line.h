// Reading a command line the GNU way, with getopt_long: "--" ends the options, a unique prefix
// of a long option is taken for it, "--opt=value" and "--opt value" both give a value, and
// words that are not options come back in their place among the options.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// One option a program takes. `id` is what the program switches on: the short letter for an
// option that has one (`shortName`), otherwise any number from 256 up.
struct LongOption {
  const char* name;         // without the leading "--"
  bool takesValue = false;  // "--name VALUE" or "--name=VALUE"
  int id = 0;
  char shortName = 0;  // "-h" for --help; 0 for none
};

// One thing found on the command line, in the order it was typed.
struct CommandLineItem {
  enum class Kind {
    kOption,         // `id` names the option, `value` holds its value when it takes one
    kOperand,        // a word that is not an option, in `value`
    kUnknown,        // `word` is no option of the program
    kAmbiguous,      // `word` is the prefix of several options, listed in `candidates`
    kMissingValue,   // the option `id` needs a value and the line ended
    kUnwantedValue,  // `word` gave a value ("--help=yes") to an option that takes none
  };
  Kind kind = Kind::kOption;
  int id = 0;
  std::string value;
  std::string word;                     // the argument as typed ("-x" for a short option)
  bool afterDoubleDash = false;         // an operand that came after "--"
  std::vector<std::string> candidates;  // for kAmbiguous: the full names, with "--"
};

// Reads argv[1] onward against `options`. The list ends with the first item that is not a
// kOption or a kOperand, when there is one.
std::vector<CommandLineItem> ReadCommandLine(int argc, const char* const* argv,
                                             std::span<const LongOption> options);

// The most characters of a command-line value a message quotes.
inline constexpr std::size_t kQuotedValueLength = 80;

// A word or value of the command line as a message quotes it: whole when it has at most
// kQuotedValueLength characters, otherwise its first kQuotedValueLength and a "..." to mark the
// cut, so that a long value cannot flood the error output. Characters are counted as UTF-8
// (a byte that is not UTF-8 counts as one) and never cut in the middle. A line feed and a tab
// are shown as their PC pictures, ◙ and ○, as the message's translation for the screen
// (Utf8ToScreenUtf8, Utf8ToCp437 and the screen's own) shows the other controls, which it
// leaves as they are: so a message that quotes a value is one line, its columns in place.
std::string QuotedValue(std::string_view value);

// The GNU message for an ambiguous option, without the program's name:
// "option '--f' is ambiguous; possibilities: '--format' '--four-digit-years'".
std::string AmbiguousOptionMessage(const CommandLineItem& item);

// The GNU message for a value given to an option that takes none, without the program's name:
// "option '--help' doesn't allow an argument" (the option named in full, as getopt_long does).
std::string UnwantedValueMessage(const CommandLineItem& item,
                                 std::span<const LongOption> options);

}  // namespace common
