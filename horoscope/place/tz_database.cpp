#include "place/tz_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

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

// The nth blank-separated field of a line, counted from 0.
std::string_view Field(std::string_view line, int n) {
  for (int i = 0;; ++i) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    line.remove_prefix(start);
    const size_t end = std::min(line.find_first_of(" \t"), line.size());
    if (i == n) return line.substr(0, end);
    line.remove_prefix(end);
  }
}

// Whether a line of the list names `zone`: a zone is a line "Z NAME ...", a link a line
// "L TARGET NAME".
bool Names(std::string_view line, std::string_view zone) {
  return (line.starts_with("Z ") && Field(line, 1) == zone) ||
         (line.starts_with("L ") && Field(line, 2) == zone);
}

}  // namespace

std::string TzFolder(const char* tzdir) {
  return tzdir && *tzdir ? std::string(tzdir) : std::string("/usr/share/zoneinfo");
}

common::StatusOf<ZoneError> CheckZone(std::string_view zone, const std::string& folder) {
  // The list's fields are parted by blanks and its lines by line feeds, so a name holding
  // either (or any control character) names nothing in it.
  const bool plain = std::none_of(zone.begin(), zone.end(),
                                  [](char c) { return static_cast<unsigned char>(c) <= ' ' ||
                                                      c == '\x7f'; });
  if (zone.empty() || !plain || zone == "Factory") return ZoneError{};
  common::Result<std::string> list = ReadWhole(folder + "/tzdata.zi");
  if (!list) return ZoneError{ZoneError::Fault::kNoList, list.error()};
  // Only the lines where the name comes up are read as lines: a handful of the list's four
  // thousand.
  const std::string_view text = *list;
  const std::boyer_moore_horspool_searcher searcher(zone.begin(), zone.end());
  for (auto found = std::search(text.begin(), text.end(), searcher); found != text.end();) {
    const size_t at = static_cast<size_t>(found - text.begin());
    const size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;  // npos + 1 is 0
    const size_t end = std::min(text.find('\n', at), text.size());
    if (Names(text.substr(start, end - start), zone)) return common::Ok();
    // On from the end of that line, always past the match itself.
    const size_t next = std::max(end, at + 1);
    found = std::search(text.begin() + static_cast<std::ptrdiff_t>(next), text.end(), searcher);
  }
  return ZoneError{};
}

}  // namespace horoscope
