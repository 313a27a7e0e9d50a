#include "journal/journal_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace changes {
namespace {

bool Given(const char* value) { return value != nullptr && value[0] != '\0'; }

JournalError FolderError(const std::string& folder, const char* doing) {
  return {JournalFault::kCannotOpen, folder + ": " + doing + std::strerror(errno)};
}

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

JournalStatus MakeJournalFolder(const std::string& folder) {
  for (std::size_t end = 1; end <= folder.size(); ++end) {
    if (end < folder.size() && folder[end] != '/') continue;
    const std::string part = folder.substr(0, end);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return FolderError(part, "");
  }
  // A folder that was there already, with modes of its own, is made private as a new one is.
  // A symbolic link in its place is left alone, and so is a folder of another user.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? JournalStatus(common::Ok()) : FolderError(folder, "");
  struct stat status {};
  JournalStatus made = common::Ok();
  if (::fstat(fd, &status) != 0) {
    made = FolderError(folder, "");
  } else if (status.st_uid == ::geteuid() && (status.st_mode & 07777) != 0700 &&
             ::fchmod(fd, 0700) != 0) {
    made = FolderError(folder, "cannot be made private: ");
  }
  ::close(fd);
  return made;
}

}  // namespace changes
