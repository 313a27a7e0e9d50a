#include "app/journal_command.h"

#include <charconv>
#include <memory>
#include <string_view>

#include "app/answer_output.h"
#include "common/command_line.h"
#include "common/typed_text.h"
#include "journal/journal.h"
#include "journal/journal_search.h"
#include "journal/journal_text.h"

namespace changes {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
// The listing and the search show this many entries, the newest; the export gives them all.
constexpr int kListed = 50;

int Fail(std::FILE* err, const std::string& path, const JournalError& error) {
  const std::string message = "changes: journal " + path + ": " + JournalErrorText(error);
  // The path comes from the environment: its control characters go out as pictures, so that
  // none acts on the terminal.
  std::fprintf(err, "%s\n", common::Utf8ToScreenUtf8(message).c_str());
  return kFailed;
}

// An entry that is not there: the reason names the numbers that are ("entry 0; the entries are
// 1 to 3").
JournalError WithTheNumbersThere(Journal& journal, JournalError error) {
  if (error.fault != JournalFault::kNoSuchEntry) return error;
  const JournalResult<JournalSpan> span = journal.Span();
  if (!span) return error;
  if (span->count == 0) {
    error.reason += "; the journal has no entries";
  } else if (span->first == span->last) {
    error.reason += "; the only entry is " + std::to_string(span->first);
  } else {
    error.reason +=
        "; the entries are " + std::to_string(span->first) + " to " + std::to_string(span->last);
  }
  return error;
}

// The exit status once the answer written to `out` (`written`, the outcome of its writes) is
// flushed; a failure is said on `err`.
int Finish(std::FILE* out, std::FILE* err, const common::Status& written) {
  const common::Status delivered = Delivered(out, written);
  if (delivered) return kOk;
  std::fputs(CannotWriteText(delivered.error()).c_str(), err);
  return kFailed;
}

}  // namespace

common::Result<JournalCommand, std::string> ParseJournalCommand(
    const std::vector<std::string>& words, const std::optional<std::string>& format) {
  using Refusal = common::Unexpected<std::string>;
  JournalCommand command;
  const std::string verb = words.empty() ? "" : words.front();
  if (verb == "show") {
    command.verb = JournalCommand::Verb::kShow;
    std::string_view number;
    if (words.size() == 2) number = words[1];
    // Any number of an entry is taken, 0 too: the journal says which numbers it has.
    const auto [end, fault] =
        std::from_chars(number.data(), number.data() + number.size(), command.entry);
    if (number.empty() || fault != std::errc() || end != number.data() + number.size() ||
        command.entry < 0) {
      return Refusal{"--journal show needs one entry number"};
    }
  } else if (verb == "search") {
    command.verb = JournalCommand::Verb::kSearch;
    command.words = JournalSearchWords({words.begin() + 1, words.end()});
    if (command.words.empty()) return Refusal{"--journal search needs words to look for"};
  } else if (verb == "export") {
    command.verb = JournalCommand::Verb::kExport;
    if (words.size() > 1) {
      return Refusal{"unexpected argument '" + common::QuotedValue(words[1]) + "'"};
    }
    if (format == "json") {
      command.format = JournalCommand::Format::kJson;
    } else if (format && *format != "text") {
      return Refusal{"unknown export format '" + common::QuotedValue(*format) + "': json or text"};
    }
  } else if (!verb.empty()) {
    return Refusal{"unknown journal verb '" + common::QuotedValue(verb) +
                   "': show, search or export"};
  }
  if (format && command.verb != JournalCommand::Verb::kExport) {
    return Refusal{"--format goes with --journal export"};
  }
  return command;
}

int RunJournalCommand(const JournalCommand& command, const std::string& path, std::FILE* out,
                      std::FILE* err) {
  JournalResult<std::unique_ptr<Journal>> opened =
      Journal::Open(path, Journal::Mode::kRead, kJournalBusyMilliseconds);
  if (!opened) return Fail(err, path, opened.error());
  Journal& journal = **opened;
  switch (command.verb) {
    case JournalCommand::Verb::kList:
    case JournalCommand::Verb::kSearch: {
      JournalResult<std::vector<JournalEntry>> entries =
          command.verb == JournalCommand::Verb::kList ? journal.Newest(kListed + 1)
                                                      : journal.Search(command.words, kListed + 1);
      if (!entries) return Fail(err, path, entries.error());
      const bool more = entries->size() > static_cast<std::size_t>(kListed);
      if (more) entries->pop_back();
      const int status = Finish(out, err, WriteOut(out, JournalListing(*entries)));
      if (more && status == kOk) {
        std::fprintf(err, "changes: the newest %d are listed; --journal export gives them all\n",
                     kListed);
      }
      return status;
    }
    case JournalCommand::Verb::kShow: {
      const JournalResult<JournalEntry> entry = journal.Entry(command.entry);
      if (!entry) return Fail(err, path, WithTheNumbersThere(journal, entry.error()));
      return Finish(out, err, WriteOut(out, JournalEntryText(*entry)));
    }
    case JournalCommand::Verb::kExport:
      break;
  }
  const bool json = command.format == JournalCommand::Format::kJson;
  // The writes stop at the first that fails.
  common::Status written = common::Ok();
  auto put = [&](std::string_view text) {
    if (written) written = WriteOut(out, text);
  };
  bool first = true;
  const JournalStatus each = journal.ForEach([&](const JournalEntry& entry) {
    const std::string separator = first ? (json ? "[\n" : "") : (json ? ",\n" : "\n");
    first = false;
    put(separator);
    put(json ? JournalEntryJson(entry) : JournalEntryText(entry));
  });
  if (!each) {
    // The JSON list is left open: what came is not the whole journal, and no program should
    // read it so.
    std::fflush(out);
    return Fail(err, path, each.error());
  }
  if (json) put(first ? "[]\n" : "\n]\n");
  return Finish(out, err, written);
}

}  // namespace changes
