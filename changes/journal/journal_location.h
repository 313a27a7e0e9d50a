// Where the journal is kept: $CHANGES_JOURNAL, else journal.sqlite in the program's folder of
// the user's data ($XDG_DATA_HOME/changes, ~/.local/share/changes when that is unset), and the
// making of that folder. The environment's values are handed in.
#pragma once

#include <optional>
#include <string>

#include "journal/journal_error.h"

namespace changes {

struct JournalLocation {
  std::string path;    // the database file
  std::string folder;  // the folder to make (mode 0700) before it is created; empty for none
};

// The location from the values of CHANGES_JOURNAL, XDG_DATA_HOME and HOME (null when unset).
// An empty or relative XDG_DATA_HOME is ignored, as the XDG base directory rules say. Nothing
// when neither a journal nor a home folder is named.
std::optional<JournalLocation> JournalLocationFrom(const char* changesJournal,
                                                   const char* xdgDataHome, const char* home);

// Makes `folder` and any missing folders above it, each private to the user (0700), and makes
// `folder` itself private when it was there with other modes (not when it is a symbolic link
// or another user's). Only for the program's own folder, never one CHANGES_JOURNAL names.
JournalStatus MakeJournalFolder(const std::string& folder);

}  // namespace changes
