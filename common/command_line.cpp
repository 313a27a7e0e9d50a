#include "common/command_line.h"

#include <getopt.h>

#include "common/cp437.h"

namespace common {

namespace {

// The options whose name starts with what `word` ("--fo" or "--fo=x") gives; only the one
// named exactly when there is one, as getopt_long takes it.
std::vector<std::string> Matching(std::string_view word, std::span<const LongOption> options) {
  std::string_view name = word.substr(2);
  name = name.substr(0, name.find('='));
  std::vector<std::string> found;
  for (const LongOption& option : options) {
    const std::string_view candidate = option.name;
    if (candidate == name) return {"--" + std::string(candidate)};
    if (candidate.starts_with(name)) found.push_back("--" + std::string(candidate));
  }
  return found;
}

}  // namespace

std::vector<CommandLineItem> ReadCommandLine(int argc, const char* const* argv,
                                             std::span<const LongOption> options) {
  using Kind = CommandLineItem::Kind;
  // "-": words that are not options come back in order, as the value of 1; ":": a missing
  // value is told apart from an unknown option.
  std::string shortOptions = "-:";
  std::vector<option> table;
  for (const LongOption& o : options) {
    table.push_back({o.name, o.takesValue ? required_argument : no_argument, nullptr, o.id});
    if (o.shortName != 0) {
      shortOptions += o.shortName;
      if (o.takesValue) shortOptions += ':';
    }
  }
  table.push_back({nullptr, 0, nullptr, 0});

  // getopt_long permutes only pointers, and not at all in this mode; the strings stay as they
  // are. Its state lives in the C library: optind = 0 starts a fresh scan.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
  args.push_back(nullptr);
  opterr = 0;
  optind = 0;

  std::vector<CommandLineItem> items;
  for (;;) {
    // The argument getopt_long is about to read (it stays on a group of short options such
    // as "-hx" until the group is done).
    const int at = optind == 0 ? 1 : optind;
    const std::string word = at < argc ? argv[at] : "";
    const int c = getopt_long(argc, args.data(), shortOptions.c_str(), table.data(), nullptr);
    if (c == -1) break;
    CommandLineItem item;
    item.word = word;
    const bool isLong = word.starts_with("--");
    if (c == 1) {
      item.kind = Kind::kOperand;
      item.value = optarg;
      item.word = optarg;
    } else if (c == ':') {
      item.kind = Kind::kMissingValue;
      item.id = optopt;
    } else if (c == '?') {
      if (!isLong) {
        item.kind = Kind::kUnknown;
        item.word = std::string("-") + static_cast<char>(optopt);
      } else if (optopt != 0) {
        item.kind = Kind::kUnwantedValue;
        item.id = optopt;
      } else {
        item.candidates = Matching(word, options);
        item.kind = item.candidates.size() > 1 ? Kind::kAmbiguous : Kind::kUnknown;
        if (item.kind == Kind::kUnknown) item.candidates.clear();
      }
    } else {
      item.kind = Kind::kOption;
      item.id = c;
      if (optarg != nullptr) item.value = optarg;
    }
    const bool stop = item.kind != Kind::kOption && item.kind != Kind::kOperand;
    items.push_back(std::move(item));
    if (stop) return items;
  }
  // What follows "--" is operands only.
  for (int i = optind; i < argc; ++i) {
    CommandLineItem item;
    item.kind = Kind::kOperand;
    item.value = item.word = argv[i];
    item.afterDoubleDash = true;
    items.push_back(std::move(item));
  }
  return items;
}

std::string QuotedValue(std::string_view value) {
  std::string quoted;
  for (size_t characters = 0; !value.empty(); ++characters) {
    if (characters == kQuotedValueLength) return quoted + "...";
    char32_t c = 0;
    const size_t used = DecodeUtf8(value, c);
    if (c == U'\n' || c == U'\t') {
      AppendUtf8(quoted, Cp437Glyph(static_cast<unsigned char>(c)));
    } else {
      quoted.append(value.substr(0, used));
    }
    value.remove_prefix(used);
  }
  return quoted;
}

std::string AmbiguousOptionMessage(const CommandLineItem& item) {
  std::string word = QuotedValue(item.word.substr(0, item.word.find('=')));
  std::string message = "option '" + word + "' is ambiguous; possibilities:";
  for (const std::string& candidate : item.candidates) message += " '" + candidate + "'";
  return message;
}

std::string UnwantedValueMessage(const CommandLineItem& item,
                                 std::span<const LongOption> options) {
  std::string name = QuotedValue(item.word.substr(0, item.word.find('=')));
  for (const LongOption& option : options) {
    if (option.id == item.id) name = "--" + std::string(option.name);
  }
  return "option '" + name + "' doesn't allow an argument";
}

}  // namespace common
