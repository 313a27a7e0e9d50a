/*
 * Chooses the journal's path from the values handed in, and makes its folder with any missing
 * parents.
 */
#include "journal/journal_location.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace changes {
namespace {

bool Given(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

std::optional<JournalLocation> JournalLocationFrom(const char* changesJournal,
                                                   const char* xdgDataHome, const char* home) {
  // The folder stays empty here, and for that MakeJournalFolder makes nothing.
  if (Given(changesJournal)) return JournalLocation{changesJournal, {}};
  std::string data;
  // A relative path is passed over in favour of home.
  if (Given(xdgDataHome) && xdgDataHome[0] == '/') {
    data = xdgDataHome;
  } else if (Given(home)) {
    data = std::string(home) + "/.local/share";
  } else {
    return std::nullopt;
  }
  const std::string folder = data + "/changes";
  return JournalLocation{folder + "/journal.sqlite", folder};
}

JournalError MakeJournalFolder(const std::string& folder) {
  // For /a/b this makes /a, then /a/b; starting at 1 skips the root slash.
  for (std::size_t end = 1; end <= folder.size(); ++end) {
    if (end < folder.size() && folder[end] != '/') continue;
    const std::string part = folder.substr(0, end);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      return {JournalFault::kCannotOpen, part + ": " + std::strerror(errno)};
    }
  }
  return {};
}

}  // namespace changes
