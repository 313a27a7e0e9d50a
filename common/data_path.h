// Finding a program's data files: the current directory first, then its data directories.
// In the program's data directories names are matched without regard to case, as DOS matched
// them; in the current directory, which may hold any number of the user's files, only the
// name as the program writes it, in upper case and in lower case, so that a look-up there
// never reads the folder's entries and costs the same beside 0 or 100,000 files.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace common {

// Where a program's data files are looked for after the current directory: the directory the
// environment variable `envVariable` names, when it is set and not empty (it replaces the
// others); otherwise the XDG data folders of `shareFolder` (XdgDataDirectories, from the
// environment), share/`shareFolder` beside the bin/ folder of the running program (a build
// tree and an installed prefix are laid out alike), then `installDirectory`. A folder that
// comes again under another spelling ("/usr/bin/../share") is listed once, where it first
// comes.
std::vector<std::filesystem::path> DataDirectories(const char* envVariable,
                                                   std::string_view shareFolder,
                                                   std::string_view installDirectory);

// The XDG base directory folders of a program's data, from the values of XDG_DATA_HOME, HOME
// and XDG_DATA_DIRS (each null when not set): `dataHome`/`program` (when not set or empty,
// `home`/.local/share/`program`), then `program` under each folder of `dataDirs`, split on
// colons (when not set or empty, /usr/local/share and /usr/share). Relative folders are left
// out, as the XDG rules ask.
std::vector<std::filesystem::path> XdgDataDirectories(std::string_view program,
                                                      const char* dataHome, const char* home,
                                                      const char* dataDirs);

// Resolves a DOS file name ("Rat.SGN", "SIGNS\\KEY.CHT") inside one directory, matching every
// path component without regard to case. Only a regular file counts.
std::optional<std::filesystem::path> FindInDirectory(const std::filesystem::path& dir,
                                                     std::string_view dosName);

// A DOS name in the current directory: as written ("Rat.SGN"), in lower case ("rat.sgn") or in
// upper case ("RAT.SGN"), the whole name alike ("signs/key.cht"). Only a regular file counts.
std::optional<std::filesystem::path> FindInCurrentDirectory(std::string_view dosName);

// The first match of a DOS name in the current directory (FindInCurrentDirectory), then in each
// of `directories` (FindInDirectory).
std::optional<std::filesystem::path> FindDataFile(
    std::string_view dosName, const std::vector<std::filesystem::path>& directories);

// FindDataFile for a program that looks files up again and again: in a data directory, a name
// that is not there in its exact case costs one listing of its directory, kept for later look-ups while the
// directory stays unchanged (its modification time tells), so the cost of a look-up does not
// grow with the size of the directory. A file added to a directory is found at the next
// look-up, as without the finder.
class DataFileFinder {
 public:
  std::optional<std::filesystem::path> Find(std::string_view dosName,
                                            const std::vector<std::filesystem::path>& directories);
  std::optional<std::filesystem::path> FindIn(const std::filesystem::path& dir,
                                              std::string_view dosName);
  // How many directory listings have been read (for tests and benchmarks).
  long Listings() const { return listings_; }

 private:
  struct Listing {
    // Which directory was listed (a path such as "." may later name another) and when it last
    // changed.
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    // The names of the directory by their lower-case form, in the order they were read.
    std::unordered_map<std::string, std::vector<std::string>> names;
  };
  // The listing of `dir`, read again when the directory has changed since; nothing when it
  // cannot be read.
  const Listing* ListingOf(const std::filesystem::path& dir);

  std::unordered_map<std::string, Listing> known_;
  Listing unsettled_;  // the last listing of a directory that had only just changed
  long listings_ = 0;
};

}  // namespace common
