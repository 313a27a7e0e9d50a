/*
 * Turns the words that came with --journal into one command and answers it from the journal file.
 * The parser fills a JournalCommand whose verb decides which of its other fields counts, and the
 * runner reads only that field. Listing, search and show fetch their entries first and write one
 * text, while the export writes entry by entry during the walk through the journal. Both routes
 * end in the same two helpers, one for journal faults and one for the output stream, which settle
 * the exit status.
 */
#include "app/journal_command.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

#include "common/typed_text.h"
#include "journal/journal.h"
#include "journal/journal_text.h"

namespace changes {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
// The listing and the search show this many entries, the newest; the export gives them all.
constexpr int kListed = 50;

int Fail(std::FILE* err, const std::string& path, const JournalError& error) {
  std::string message =
      "changes: journal " + path + ": " + std::string(JournalFaultText(error.fault));
  if (!error.reason.empty()) message += " (" + error.reason + ")";
  // The path comes from the environment: its control characters go out as pictures, so that
  // none acts on the terminal.
  std::fprintf(err, "%s\n", common::Utf8ToScreenUtf8(message).c_str());
  return kFailed;
}

// Writes in full; false once a write has failed.
bool Put(std::FILE* out, std::string_view text) {
  // An empty text counts as written, since 0 of 0 bytes went out; the export relies on this for
  // its empty first separator in text form.
  return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

// The flush comes first and runs even after a failed write: buffered bytes may meet a full disk
// only here, and status 0 must mean that the whole answer has left the program.
int Finish(std::FILE* out, std::FILE* err, bool written) {
  if (std::fflush(out) == 0 && written && std::ferror(out) == 0) return kOk;
  std::fprintf(err, "changes: cannot write: %s\n", std::strerror(errno));
  return kFailed;
}

}  // namespace

std::optional<JournalCommand> ParseJournalCommand(const std::vector<std::string>& words,
                                                  const std::optional<std::string>& format,
                                                  std::string& error) {
  // Without words the verb stays at its default, the listing.
  JournalCommand command;
  const std::string verb = words.empty() ? "" : words.front();
  if (verb == "show") {
    command.verb = JournalCommand::Verb::kShow;
    std::string_view number;
    // Any other count of words leaves the number empty, which the check below refuses, so "show"
    // and "show 3 4" get the same message.
    if (words.size() == 2) number = words[1];
    const auto [end, fault] =
        std::from_chars(number.data(), number.data() + number.size(), command.entry);
    // from_chars stops at the first character that is no digit: "12x" yields 12 with `end` short
    // of the text's end, and only that comparison refuses it. "0" parses fully and falls to the
    // lower bound.
    if (number.empty() || fault != std::errc() || end != number.data() + number.size() ||
        command.entry < 1) {
      error = "--journal show needs one entry number";
      return std::nullopt;
    }
  } else if (verb == "search") {
    command.verb = JournalCommand::Verb::kSearch;
    command.words.assign(words.begin() + 1, words.end());
    if (command.words.empty()) {
      error = "--journal search needs words to look for";
      return std::nullopt;
    }
  } else if (verb == "export") {
    command.verb = JournalCommand::Verb::kExport;
    if (words.size() > 1) {
      error = "unexpected argument '" + words[1] + "'";
      return std::nullopt;
    }
    // An absent format compares unequal to "json" and passes the next test too, so the default
    // text form stands.
    if (format == "json") {
      command.format = JournalCommand::Format::kJson;
    } else if (format && *format != "text") {
      error = "unknown export format '" + *format + "': json or text";
      return std::nullopt;
    }
  } else if (!verb.empty()) {
    error = "unknown journal verb '" + verb + "': show, search or export";
    return std::nullopt;
  }
  // Checked once the verb is known, so one test covers listing, show and search.
  if (format && command.verb != JournalCommand::Verb::kExport) {
    error = "--format goes with --journal export";
    return std::nullopt;
  }
  return command;
}

int RunJournalCommand(const JournalCommand& command, const std::string& path, std::FILE* out,
                      std::FILE* err) {
  JournalResult<std::unique_ptr<Journal>> opened =
      Journal::Open(path, Journal::Mode::kExisting, kJournalBusyMilliseconds);
  if (!opened) return Fail(err, path, opened.error);
  Journal& journal = *opened.value;
  switch (command.verb) {
    case JournalCommand::Verb::kList:
    case JournalCommand::Verb::kSearch: {
      // One entry more than is shown tells whether older ones exist: 51 back means yes, and the
      // last is dropped; 50 or fewer means the list is complete.
      JournalResult<std::vector<JournalEntry>> entries =
          command.verb == JournalCommand::Verb::kList ? journal.Newest(kListed + 1)
                                                      : journal.Search(command.words, kListed + 1);
      if (!entries) return Fail(err, path, entries.error);
      const bool more = entries.value.size() > static_cast<std::size_t>(kListed);
      if (more) entries.value.pop_back();
      const int status = Finish(out, err, Put(out, JournalListing(entries.value)));
      // The note waits until the listing has gone out in full, so a failed write is not followed
      // by a remark about what was listed.
      if (more && status == kOk) {
        std::fprintf(err, "changes: the newest %d are listed; --journal export gives them all\n",
                     kListed);
      }
      return status;
    }
    case JournalCommand::Verb::kShow: {
      const JournalResult<JournalEntry> entry = journal.Entry(command.entry);
      if (!entry) return Fail(err, path, entry.error);
      return Finish(out, err, Put(out, JournalEntryText(entry.value)));
    }
    case JournalCommand::Verb::kExport:
      break;
  }
  const bool json = command.format == JournalCommand::Format::kJson;
  bool written = true;
  bool first = true;
  // Each separator goes before its entry, so JSON gets no comma after the last: two entries give
  // "[", first, ",", second, "]". After a failed write nothing more is put out, though the
  // callback cannot stop the walk.
  const JournalError error = journal.ForEach([&](const JournalEntry& entry) {
    const std::string separator = first ? (json ? "[\n" : "") : (json ? ",\n" : "\n");
    first = false;
    written = written && Put(out, separator);
    written = written && Put(out, json ? JournalEntryJson(entry) : JournalEntryText(entry));
  });
  // `first` is still true when no entry was visited; the opening bracket was then never written,
  // so both go out here.
  if (json) written = written && Put(out, first ? "[]\n" : "\n]\n");
  // A journal fault takes precedence over a failed write. The flush sends out the entries already
  // written before the message appears.
  if (error) {
    std::fflush(out);
    return Fail(err, path, error);
  }
  return Finish(out, err, written);
}

}  // namespace changes
