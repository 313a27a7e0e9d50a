// The journal verbs of the command line: `--journal` lists the newest 50 entries,
// `--journal show N` shows one, `--journal search WORDS` lists the newest 50 it finds,
// `--journal export --format json|text` writes them all out. None needs a terminal.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "journal/journal_entry.h"

namespace changes {

struct JournalCommand {
  enum class Verb { kList, kShow, kSearch, kExport };
  enum class Format { kText, kJson };
  Verb verb = Verb::kList;
  JournalEntryId entry = 0;        // show
  std::vector<std::string> words;  // search: the words, split at blanks
  Format format = Format::kText;   // export
};

// The verb from the words that came with --journal and the value of --format, if given; the
// reason, for words it cannot understand. A search's words are split at their blanks; a search
// of none (only blanks) is such a fault.
common::Result<JournalCommand, std::string> ParseJournalCommand(
    const std::vector<std::string>& words, const std::optional<std::string>& format);

// Runs the verb on the journal at `path`, opened read-only (it is never created), writing the
// answer to `out` and a fault to `err` (with a note there when a listing leaves older entries
// out; for an entry not there, the numbers there are). The exit status: 0, or 1 when the
// journal cannot be read, has no such entry, or the answer cannot be written. An export that
// cannot read on has written the entries before, its JSON list left open.
int RunJournalCommand(const JournalCommand& command, const std::string& path, std::FILE* out,
                      std::FILE* err);

}  // namespace changes
