#include "place/tz_database.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/posix_io.h"

namespace horoscope {

namespace {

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
    common::Result<std::string> list = common::ReadWholeFile(folder_ + "/tzdata.zi");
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
