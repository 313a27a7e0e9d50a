#include "app/options.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "common/command_line.h"
#include "common/licence.h"
#include "model/record_format.h"
#include "platform/data_files.h"

namespace changes {

namespace {

// The options changes takes. A new option is one entry here and one case in ParseOptions.
enum OptionId : int {
  kHelp = 'h',
  kVersion = 256,
  kCast,
};

constexpr common::LongOption kOptions[] = {
    {"help", false, kHelp, 'h'},
    {"version", false, kVersion},
    {"cast", true, kCast},
};

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  using Kind = common::CommandLineItem::Kind;
  ParsedOptions result;
  Options& options = result.options;
  for (const common::CommandLineItem& item : common::ReadCommandLine(argc, argv, kOptions)) {
    switch (item.kind) {
      case Kind::kOption:
        break;
      case Kind::kOperand:
        result.error = std::string(item.word.starts_with("-") && !item.afterDoubleDash
                                       ? "unknown option '"
                                       : "unexpected argument '") +
                       item.word + "'";
        return result;
      case Kind::kUnknown:
      case Kind::kUnwantedValue:
        result.error = "unknown option '" + item.word + "'";
        return result;
      case Kind::kAmbiguous:
        result.error = common::AmbiguousOptionMessage(item);
        return result;
      case Kind::kMissingValue:  // the option's case tells why it needs one
        break;
    }
    switch (item.id) {
      case kHelp:
        options.help = true;
        break;
      case kVersion:
        options.version = true;
        break;
      case kCast: {
        if (item.kind == Kind::kMissingValue) {
          result.error = "--cast needs a method: keys, coins or yarrow";
          return result;
        }
        const std::optional<CastMethod> method = CastMethodNamed(item.value);
        if (!method) {
          result.error = "unknown casting method '" + item.value + "': keys, coins or yarrow";
          return result;
        }
        options.cast = *method;
        break;
      }
    }
  }
  result.ok = true;
  return result;
}

std::string UsageText() {
  std::string dataFiles;
  for (std::string_view name : kDataFileNames) {
    dataFiles += (dataFiles.empty() ? "" : ", ") + std::string(name);
  }
  // An option: two blanks, the option, its description from column 30.
  return std::string(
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
             "The data files (") +
         dataFiles +
         ") are\n"
         "looked for in the current directory first, then in $CHANGES_DATA when it is set,\n"
         "otherwise in share/changes beside the program's bin folder and then in\n" +
         std::string(InstalledDataDirectory()) +
         ".\n"
         "\n"
         "See changes(1) or 'man changes' for the full manual.\n";
}

std::string VersionText() {
  return std::string("changes " CHANGES_VERSION "\n") + common::kCopyrightAndLicence;
}

std::string UsageErrorText(std::string_view error) {
  return "changes: " + std::string(error) + "\nTry 'changes --help' for more information.\n";
}

int WriteAnswer(std::FILE* out, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fflush(out) == 0 && written) return kExitOk;
  const int error = errno;
  std::fprintf(stderr, "changes: cannot write: %s\n", std::strerror(error));
  return kExitFailure;
}

}  // namespace changes
