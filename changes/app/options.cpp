/*
 * Turns the command line into an Options value or into one fault message, and composes the
 * program's fixed answers and error texts. ParseOptions first goes through the items in order,
 * storing values and returning at once on a fault within a single option, and only then checks how
 * the options fit together, since they may come in any order. It prints nothing itself: its fault
 * is plain text that UsageErrorText can dress for standard error. The other functions build
 * strings from constants and their arguments, except WriteAnswer, which does the output and gives
 * the exit status.
 */
#include "app/options.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/answer_output.h"
#include "common/command_line.h"
#include "common/cp437.h"
#include "common/licence.h"
#include "common/typed_text.h"
#include "model/record_format.h"
#include "platform/data_files.h"

namespace changes {

namespace {

// The options changes takes. A new option is one entry here and one case in ParseOptions.
enum OptionId : int {
  kHelp = 'h',
  // Options without a short letter are numbered from 256, above any one-byte character, so that
  // none can be equal to a letter such as the 'h' of kHelp. The entries after it count on from
  // there.
  kVersion = 256,
  kCast,
  kJournal,
  kNoJournal,
  kFormat,
  kLines,
  kQuestion,
};

// Each entry gives the long name, whether the option takes a value, the id that the second switch
// of ParseOptions selects on, and a short letter where there is one. An option marked true can
// arrive as Kind::kMissingValue, so its case has to deal with that before it uses the value.
constexpr common::LongOption kOptions[] = {
    {"help", false, kHelp, 'h'},
    {"version", false, kVersion},
    {"cast", true, kCast},
    {"journal", false, kJournal},
    {"no-journal", false, kNoJournal},
    {"format", true, kFormat},
    {"lines", true, kLines},
    {"question", true, kQuestion},
};

// Room of a question: the four lines of 75 characters a recorded one may have.
constexpr std::size_t kQuestionMax = 300;

// Whether `text` will do as a question; what is wrong with it when not.
common::StatusOf<std::string> CheckQuestion(std::string_view text) {
  // Counts code points, not bytes: DecodeUtf8 returns how many bytes it took, and the loop header
  // adds one per decoded character. An "é" of two bytes moves `at` by 2 and the count by 1. Empty
  // text skips the loop and is accepted.
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    char32_t c = 0;
    at += common::DecodeUtf8(text.substr(at), c);
    if (c == common::kNotUtf8) return std::string("--question: the question is not UTF-8 text");
    // The three ranges are the control codes below the blank, DEL, and the C1 controls 0x80 to
    // 0x9F. Line feeds and tabs fall in the first, so an accepted question is a single line.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      return std::string("--question: a question cannot hold control characters");
    }
  }
  // Exactly 300 characters still pass; 301 are refused.
  if (characters > kQuestionMax) {
    return "--question: a question has at most " + std::to_string(kQuestionMax) + " characters";
  }
  return common::Ok();
}

}  // namespace

// A repeated option is no fault: the later value replaces the earlier one. --help and --version
// only set a flag, so a fault elsewhere on the line is still returned in place of the options.
common::Result<Options, std::string> ParseOptions(int argc, const char* const* argv) {
  using Kind = common::CommandLineItem::Kind;
  Options options;
  // Words that are not options are the journal verb's when --journal is given, a fault
  // otherwise.
  bool journal = false;
  std::vector<std::string> words;
  // The message for the first stray word, held back because it is a fault only if no --journal
  // turns up. Empty means that there was no such word.
  std::string wordFault;
  // Kept as typed until the loop has ended, because the accepted forms depend on the use: a
  // reading checks it below, while with --journal it goes to ParseJournalCommand.
  std::optional<std::string> format;
  bool castGiven = false;
  for (const common::CommandLineItem& item : common::ReadCommandLine(argc, argv, kOptions)) {
    // This switch sorts out what kind of item was read; only a known option, with its value or
    // lacking it, breaks out of it and reaches the switch on item.id.
    switch (item.kind) {
      case Kind::kOption:
        break;
      case Kind::kOperand:
        if (wordFault.empty()) {
          // A word with a leading dash is called an unknown option, unless it follows "--", where
          // everything is an argument: "-x" gives the first wording, "-- -x" the second.
          wordFault = std::string(item.word.starts_with("-") && !item.afterDoubleDash
                                      ? "unknown option '"
                                      : "unexpected argument '") +
                      common::QuotedValue(item.word) + "'";
        }
        words.push_back(item.value);
        // An operand belongs to no option, so it must not go on to the switch on item.id.
        continue;
      case Kind::kUnknown:
        // A stray word noted earlier is reported before this item, so that the leftmost fault is
        // named. Once --journal has been read such words may be its verb, and the option itself is
        // reported. `journal` reflects only the items read so far.
        return std::string(!wordFault.empty() && !journal
                               ? wordFault
                               : "unknown option '" + common::QuotedValue(item.word) + "'");
      case Kind::kUnwantedValue:
        return std::string(!wordFault.empty() && !journal
                           ? wordFault
                           : common::UnwantedValueMessage(item, kOptions));
      case Kind::kAmbiguous:
        return std::string(!wordFault.empty() && !journal ? wordFault
                                                      : common::AmbiguousOptionMessage(item));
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
          return std::string("--cast needs a method: keys, coins or yarrow");
        }
        const std::optional<CastMethod> method = CastMethodNamed(item.value);
        if (!method) {
          return "unknown casting method '" + common::QuotedValue(item.value) +
                 "': keys, coins or yarrow";
        }
        options.cast = *method;
        castGiven = true;
        break;
      }
      case kJournal:
        journal = true;
        break;
      case kNoJournal:
        options.noJournal = true;
        break;
      case kLines: {
        std::array<int, 6> values{};
        // A missing value and a wrong length both clear `good`, which keeps the loop from indexing
        // past the text and leads to the one message below.
        bool good = item.kind != Kind::kMissingValue && item.value.size() == values.size();
        for (std::size_t i = 0; good && i < values.size(); ++i) {
          good = item.value[i] >= '6' && item.value[i] <= '9';
          // "796886" becomes {7, 9, 6, 8, 8, 6}, index 0 being the bottom line. "795886" stops at
          // index 2, and the half-filled array is dropped with the error return.
          values[i] = item.value[i] - '0';
        }
        if (!good) {
          return std::string("--lines takes the six line values 6 to 9, bottom line first (796886)");
        }
        options.lines = values;
        break;
      }
      case kQuestion:
        if (item.kind == Kind::kMissingValue) {
          return std::string("--question needs a question");
        }
        if (common::StatusOf<std::string> fit = CheckQuestion(item.value); !fit) {
          return std::move(fit).error();
        }
        options.question = item.value;
        break;
      case kFormat:
        if (item.kind == Kind::kMissingValue) {
          return std::string("--format needs a form: json or text");
        }
        format = item.value;
        break;
    }
  }
  // Decided only after the whole line is read, so the verb may stand before the option: "show 3
  // --journal" leaves the words show and 3, and the wordFault noted for "show" is never returned.
  if (journal) {
    if (options.lines || options.question) {
      return std::string("--journal answers from the journal: --lines and --question are for a reading");
    }
    common::Result<JournalCommand, std::string> command = ParseJournalCommand(words, format);
    if (!command) return command.error();
    options.journal = std::move(*command);
    return options;
  }
  // Past the journal branch a stray word has no use left, and it is reported ahead of any misfit
  // between options.
  if (!wordFault.empty()) return wordFault;
  // A reading without a terminal: from the lines given, or cast by coins or yarrow when a
  // form is asked for; the keys method needs key presses.
  if (format) {
    if (*format == "text") {
      options.format = ReadingForm::kText;
    } else if (*format == "json") {
      options.format = ReadingForm::kJson;
    } else {
      return std::string("--format takes text or json");
    }
  }
  if (options.lines && castGiven) {
    return std::string("--lines and --cast cannot be used together: the lines are given");
  }
  // True for coins and yarrow, which need no key presses and so can make a reading without a
  // terminal.
  const bool drawn = options.cast != CastMethod::kKeys;
  if (options.format && !options.lines && !drawn) {
    return std::string("--format goes with --lines NNNNNN, --cast coins or yarrow, or --journal export");
  }
  // --lines is enough by itself, and options.format then stays unset. A format that gets this far
  // has lines or a drawn cast with it. "--cast coins" alone leaves this false and remains a
  // consultation at the terminal.
  options.oneShot = options.lines.has_value() || options.format.has_value();
  // Must follow the setting of oneShot. "--cast coins --question TEXT" ends here, because without
  // --format no reading is written.
  if (options.question && !options.oneShot) {
    return std::string("--question goes with --lines, or with --cast and --format");
  }
  return options;
}

// Only the data file names and the installed folder are filled in at run time. The options,
// defaults and search order are literal text, so a change to any of them has to be made here by
// hand too.
std::string UsageText() {
  std::string dataFiles;
  for (std::string_view name : kDataFileNames) {
    // The separator goes before each name but the first, so two names A and B give "A, B" with
    // nothing trailing.
    dataFiles += (dataFiles.empty() ? "" : ", ") + std::string(name);
  }
  // An option: two blanks, the option, its description from column 30.
  return std::string(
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
             "The data files (") +
         dataFiles +
         ") are\n"
         "looked for in the current directory first, then in $CHANGES_DATA alone when it\n"
         "is set; otherwise in $XDG_DATA_HOME/changes (~/.local/share/changes when it is\n"
         "not set), in changes under each folder of $XDG_DATA_DIRS\n"
         "(/usr/local/share:/usr/share), in share/changes beside the program's bin folder\n"
         "and then in\n" +
         std::string(InstalledDataDirectory()) +
         ".\n"
         "\n"
         "See changes(1) or 'man changes' for the full manual.\n";
}

std::string VersionText() {
  // CHANGES_VERSION has to be a macro for a string literal, since it is joined to its neighbours
  // at compile time.
  return std::string("changes " CHANGES_VERSION "\n") + common::kCopyrightAndLicence;
}

// Unlike UsageErrorText, this adds neither the program's name nor a line feed; both are left to
// the caller.
std::string NoRandomBytesText(const common::SystemError& error) {
  return "no random bytes from the system: " + error.subject + ": " + error.Reason();
}

std::string UsageErrorText(std::string_view error) {
  // The message quotes words of the command line: their control characters go out as the
  // screen shows them, as pictures, so that none acts on the terminal.
  return "changes: " + common::Utf8ToScreenUtf8(error) +
         "\nTry 'changes --help' for more information.\n";
}

int WriteAnswer(std::FILE* out, std::string_view text) {
  // The result of the write is handed to Delivered with the stream, so that one status covers the
  // whole delivery and decides the exit status.
  const common::Status delivered = Delivered(out, WriteOut(out, text));
  if (delivered) return kExitOk;
  // The message goes to standard error because `out` is the stream that has just failed.
  std::fputs(CannotWriteText(delivered.error()).c_str(), stderr);
  return kExitFailure;
}

}  // namespace changes
