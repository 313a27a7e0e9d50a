/*
 * Builds the ordered list of folders a program's data may be in and resolves DOS names against it.
 * A name is split into components and followed one folder at a time, the exact spelling before any
 * other case. The free functions read a folder afresh when the exact spelling fails, while
 * DataFileFinder keeps listings between calls and checks each against the folder's current state
 * before using it. Failures of the file system count as "not found".
 */
#include "common/data_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

namespace common {
namespace fs = std::filesystem;

namespace {

// ASCII letters only, whatever the locale: bytes from 0x80 up pass unchanged, so accented letters
// match only in the same case.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Splits a DOS name on backslashes and slashes into its components.
std::vector<std::string> Components(std::string_view dosName) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : dosName) {
    if (c == '\\' || c == '/') {
      // Empty components are dropped, so "\\SIGNS\\\\KEY.CHT" gives the same two parts as
      // "SIGNS\\KEY.CHT", and a leading separator does not make the name absolute.
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = Lower(c);
  return lower;
}

// The running program's folder does not change during a run: read once.
const std::optional<fs::path>& ExecutableDirectory() {
  // The lambda runs at the first call only; a failure to read the link is kept as well and not
  // tried again.
  static const std::optional<fs::path> dir = []() -> std::optional<fs::path> {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
  }();
  return dir;
}

// With an error code these calls do not throw: a path that is missing or cannot be examined is
// simply not of the kind.
bool IsKind(const fs::path& path, bool regularFile) {
  std::error_code ec;
  return regularFile ? fs::is_regular_file(path, ec) : fs::is_directory(path, ec);
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool Same(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

std::vector<fs::path> XdgDataDirectories(std::string_view program, const char* dataHome,
                                         const char* home, const char* dataDirs) {
  std::vector<fs::path> dirs;
  auto add = [&](std::string_view base) {
    if (!base.empty() && base.front() == '/') dirs.push_back(fs::path(base) / program);
  };
  // A relative dataHome still counts as set: add drops it and home is not tried instead.
  if (dataHome != nullptr && *dataHome != '\0') {
    add(dataHome);
  } else if (home != nullptr && *home != '\0') {
    add((fs::path(home) / ".local" / "share").string());
  }
  const std::string_view list =
      dataDirs != nullptr && *dataDirs != '\0' ? dataDirs : "/usr/local/share:/usr/share";
  for (std::size_t from = 0; from <= list.size();) {
    std::size_t colon = list.find(':', from);
    // Without this the last entry would leave from at npos + 1, which wraps to 0, and the loop
    // would start over. For "/a::/b" the entries are "/a", "" and "/b", and add skips the empty
    // one.
    if (colon == std::string_view::npos) colon = list.size();
    add(list.substr(from, colon - from));
    from = colon + 1;
  }
  return dirs;
}

std::vector<fs::path> DataDirectories(const char* envVariable, std::string_view shareFolder,
                                      std::string_view installDirectory) {
  std::vector<fs::path> dirs;
  if (const char* env = std::getenv(envVariable); env != nullptr && *env != '\0') {
    dirs.emplace_back(env);
    return dirs;
  }
  std::vector<fs::path> candidates = XdgDataDirectories(
      shareFolder, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), std::getenv("XDG_DATA_DIRS"));
  if (const auto& exeDir = ExecutableDirectory()) {
    candidates.push_back(*exeDir / ".." / "share" / shareFolder);
  }
  candidates.emplace_back(installDirectory);
  for (fs::path& dir : candidates) {
    // Compared by spelling alone, without touching the disk, so folders need not exist and
    // symbolic links are not followed. The list keeps the spelling as it came, not the normal
    // form.
    const fs::path normal = dir.lexically_normal();
    const bool seen = std::any_of(dirs.begin(), dirs.end(), [&](const fs::path& d) {
      return d.lexically_normal() == normal;
    });
    if (!seen) dirs.push_back(std::move(dir));
  }
  return dirs;
}

std::optional<fs::path> FindInDirectory(const fs::path& dir, std::string_view dosName) {
  const std::vector<std::string> parts = Components(dosName);
  if (parts.empty()) return std::nullopt;
  fs::path at = dir;
  std::error_code ec;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    const fs::path exact = at / parts[i];
    if (last ? fs::is_regular_file(exact, ec) : fs::is_directory(exact, ec)) {
      at = exact;
      continue;
    }
    bool found = false;
    // Constructing the iterator also resets ec, which the failed exact test may have set. Among
    // names that differ only in case, the first one read with the right kind wins.
    for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
      if (!SameIgnoringCase(it->path().filename().string(), parts[i])) continue;
      if (last ? it->is_regular_file(ec) : it->is_directory(ec)) {
        at = it->path();
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return at;
}

std::optional<fs::path> FindInCurrentDirectory(std::string_view dosName) {
  const std::vector<std::string> parts = Components(dosName);
  if (parts.empty()) return std::nullopt;
  // The plus signs turn the lambdas into plain function pointers, giving the list a single element
  // type.
  for (const auto change : {+[](char c) { return c; }, +[](char c) { return Lower(c); },
                            +[](char c) { return Upper(c); }}) {
    fs::path at = ".";
    for (const std::string& part : parts) {
      std::string name = part;
      for (char& c : name) c = change(c);
      at /= name;
    }
    if (IsKind(at, true)) return at;
  }
  return std::nullopt;
}

std::optional<fs::path> FindDataFile(std::string_view dosName,
                                     const std::vector<fs::path>& directories) {
  if (auto here = FindInCurrentDirectory(dosName)) return here;
  for (const fs::path& dir : directories) {
    if (auto there = FindInDirectory(dir, dosName)) return there;
  }
  return std::nullopt;
}

// The result points into known_ or at unsettled_, and a later call may replace or erase what it
// points to, so use it before calling again.
const DataFileFinder::Listing* DataFileFinder::ListingOf(const fs::path& dir) {
  struct stat info;
  // Taken before the names are read: a change during the reading leaves an older time in the
  // listing, so the next look-up sees a difference and reads again.
  if (::stat(dir.c_str(), &info) != 0) return nullptr;
  const std::string key = dir.string();
  if (auto known = known_.find(key); known != known_.end() && known->second.device == info.st_dev &&
                                     known->second.inode == info.st_ino &&
                                     Same(known->second.modified, info.st_mtim)) {
    return &known->second;
  }
  DIR* stream = ::opendir(dir.c_str());
  if (stream == nullptr) return nullptr;
  timespec listedAt{};
  ::clock_gettime(CLOCK_REALTIME, &listedAt);
  Listing listing;
  listing.device = info.st_dev;
  listing.inode = info.st_ino;
  listing.modified = info.st_mtim;
  while (const dirent* entry = ::readdir(stream)) {
    listing.names[LowerCase(entry->d_name)].emplace_back(entry->d_name);
  }
  ::closedir(stream);
  ++listings_;
  // A directory changed within the last second may change again within the same tick of the
  // file system's clock, which its modification time would not show: such a listing serves
  // this look-up only.
  const timespec settled{listedAt.tv_sec - 1, listedAt.tv_nsec};
  // Listed at 100.5 s, a folder last changed at 99.5 s or earlier is kept; one changed at 99.8 s
  // is not.
  if (!Before(settled, info.st_mtim)) {
    Listing& kept = known_[key] = std::move(listing);
    return &kept;
  }
  // Any entry still under this key failed the comparison above and is out of date.
  known_.erase(key);
  unsettled_ = std::move(listing);
  return &unsettled_;
}

std::optional<fs::path> DataFileFinder::FindIn(const fs::path& dir, std::string_view dosName) {
  const std::vector<std::string> parts = Components(dosName);
  if (parts.empty()) return std::nullopt;
  fs::path at = dir;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    // A name in its exact case is settled here, without a listing.
    if (IsKind(at / parts[i], last)) {
      at /= parts[i];
      continue;
    }
    const Listing* listing = ListingOf(at);
    if (listing == nullptr) return std::nullopt;
    const auto names = listing->names.find(LowerCase(parts[i]));
    if (names == listing->names.end()) return std::nullopt;
    bool found = false;
    for (const std::string& name : names->second) {
      // The listing holds names only, so the kind is asked of the disk: a folder called "RAT.SGN"
      // is passed over when a file "rat.sgn" is wanted.
      if (IsKind(at / name, last)) {
        at /= name;
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return at;
}

std::optional<fs::path> DataFileFinder::Find(std::string_view dosName,
                                             const std::vector<fs::path>& directories) {
  if (auto here = FindInCurrentDirectory(dosName)) return here;
  for (const fs::path& dir : directories) {
    if (auto there = FindIn(dir, dosName)) return there;
  }
  return std::nullopt;
}

}  // namespace common
