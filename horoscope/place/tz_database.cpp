#include "place/tz_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

namespace horoscope {

namespace {

// The whole of a file, or why it cannot be read.
common::Result<std::string> ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return common::Failure(errno, path);
  struct stat about {};
  std::string bytes;
  if (::fstat(fd, &about) == 0 && about.st_size > 0) {
    bytes.resize(static_cast<size_t>(about.st_size));
  }
  size_t filled = 0;
  for (;;) {
    // The size it had is read at once; a file that has grown since takes more rounds.
    char more[4096];
    const bool full = filled == bytes.size();
    const ssize_t n = full ? ::read(fd, more, sizeof more)
                           : ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return common::Failure(error, path);
    }
    if (n == 0) break;
    if (full) bytes.append(more, static_cast<size_t>(n));
    filled += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(filled);
  return bytes;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The nth blank-separated field of a line, counted from 0. Byte by byte: a search of the set
// " \t" per character took half the time of reading the list.
std::string_view Field(std::string_view line, int n) {
  size_t at = 0;
  for (int i = 0;; ++i) {
    while (at < line.size() && Blank(line[at])) ++at;
    if (at == line.size()) return {};
    size_t end = at;
    while (end < line.size() && !Blank(line[end])) ++end;
    if (i == n) return line.substr(at, end - at);
    at = end;
  }
}

// The order the names are kept in for a binary search: by length, then by their bytes. Most
// names differ in length, so most comparisons read no letter (sorting took half as long).
constexpr auto Before = [](std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
};

// The names the list gives its zones and links: a zone is a line "Z NAME ...", a link a line
// "L TARGET NAME"; the rules and the zones' continuation lines name none. The search goes from
// one of the two letters to the next, not line by line: they are rare elsewhere in the list,
// so it takes some 1,300 long strides instead of one for each of its 4,500 lines.
std::vector<std::string_view> ListedNames(std::string_view list) {
  std::vector<std::string_view> names;
  for (const char kind : {'Z', 'L'}) {
    for (size_t at = list.find(kind); at != std::string_view::npos; at = list.find(kind, at + 1)) {
      if ((at == 0 || list[at - 1] == '\n') && at + 1 < list.size() && list[at + 1] == ' ') {
        const size_t end = std::min(list.find('\n', at), list.size());
        names.push_back(Field(list.substr(at, end - at), kind == 'Z' ? 1 : 2));
      }
    }
  }
  return names;
}

}  // namespace

std::string TzFolder(const char* tzdir) {
  return tzdir && *tzdir ? std::string(tzdir) : std::string("/usr/share/zoneinfo");
}

TzDatabase::TzDatabase(std::string folder) : folder_(std::move(folder)) {}

common::StatusOf<ZoneError> TzDatabase::CheckZone(std::string_view zone) {
  // The list's fields are parted by blanks and its lines by line feeds, so a name holding
  // either (or any control character) names nothing in it.
  const bool plain = std::none_of(zone.begin(), zone.end(),
                                  [](char c) { return static_cast<unsigned char>(c) <= ' ' ||
                                                      c == '\x7f'; });
  if (zone.empty() || !plain || zone == "Factory") return ZoneError{};
  if (!names_) {
    common::Result<std::string> list = ReadWhole(folder_ + "/tzdata.zi");
    if (!list) return ZoneError{ZoneError::Fault::kNoList, list.error()};
    list_ = std::move(*list);
    std::vector<std::string_view> names = ListedNames(list_);
    std::sort(names.begin(), names.end(), Before);
    names_ = std::move(names);
  }
  if (std::binary_search(names_->begin(), names_->end(), zone, Before)) return common::Ok();
  return ZoneError{};
}

}  // namespace horoscope
