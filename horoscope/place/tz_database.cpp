#include "place/tz_database.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace horoscope {

namespace {

// The whole of a file, or why it cannot be read.
common::Result<std::string> ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return common::Failure(errno, path);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return common::Failure(error, path);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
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

}  // namespace

std::string TzFolder(const char* tzdir) {
  return tzdir && *tzdir ? std::string(tzdir) : std::string("/usr/share/zoneinfo");
}

common::StatusOf<ZoneError> CheckZone(std::string_view zone, const std::string& folder) {
  if (zone.empty() || zone == "Factory") return ZoneError{};
  common::Result<std::string> list = ReadWhole(folder + "/tzdata.zi");
  if (!list) return ZoneError{ZoneError::Fault::kNoList, list.error()};
  // A zone is a line "Z NAME ...", a link a line "L TARGET NAME".
  std::string_view rest = *list;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if ((line.starts_with("Z ") && Field(line, 1) == zone) ||
        (line.starts_with("L ") && Field(line, 2) == zone)) {
      return common::Ok();
    }
  }
  return ZoneError{};
}

}  // namespace horoscope
