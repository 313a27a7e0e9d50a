#include "tools/gazetteer/zone_tab.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace gazetteer_tool {

namespace {

// One coordinate of ISO 6709 as the tables write it: a sign, degrees (two digits of latitude,
// three of longitude), minutes, and optionally seconds. Nothing for text of another form.
std::optional<double> ParseCoordinate(const std::string& text, size_t degreeDigits) {
  if (text.size() != 1 + degreeDigits + 2 && text.size() != 1 + degreeDigits + 4) {
    return std::nullopt;
  }
  if (text[0] != '+' && text[0] != '-') return std::nullopt;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  const int whole = std::stoi(text.substr(1, degreeDigits));
  const int minutes = std::stoi(text.substr(1 + degreeDigits, 2));
  const int seconds =
      text.size() > 1 + degreeDigits + 2 ? std::stoi(text.substr(3 + degreeDigits)) : 0;
  return (text[0] == '-' ? -1 : 1) * (whole + minutes / 60.0 + seconds / 3600.0);
}

// The latitude and longitude of a table's position field ("+5230+01322"), the country left
// empty; nothing for a field of another form.
std::optional<ZonePlace> ParsePosition(const std::string& text) {
  const size_t split = text.find_first_of("+-", 1);
  if (split == std::string::npos) return std::nullopt;
  const std::optional<double> latitude = ParseCoordinate(text.substr(0, split), 2);
  const std::optional<double> longitude = ParseCoordinate(text.substr(split), 3);
  if (!latitude || !longitude) return std::nullopt;
  ZonePlace place;
  place.latitude = *latitude;
  place.longitude = *longitude;
  return place;
}

using ZoneRows = std::vector<std::pair<std::string, ZonePlace>>;

// The zones one table lists, in its order; nothing when the file cannot be opened. A line that
// is not one of a zone table fails the reading, the message naming the file and line.
common::Result<std::optional<ZoneRows>, std::string> ReadTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::optional<ZoneRows>();
  ZoneRows rows;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    std::optional<ZonePlace> place;
    if (fields.size() >= 3 && fields[0].size() >= 2) place = ParsePosition(fields[1]);
    if (!place) return path + ":" + std::to_string(number) + ": not a line of a zone table";
    place->countryCode = fields[0].substr(0, 2);
    rows.emplace_back(fields[2], std::move(*place));
  }
  return std::optional<ZoneRows>(std::move(rows));
}

}  // namespace

common::Result<std::map<std::string, ZonePlace>, std::string> ReadZoneTables(
    const std::string& tzFolder) {
  std::map<std::string, ZonePlace> zones;
  bool found = false;
  // zone1970.tab first; zone.tab's one country then replaces its first of several.
  for (const auto& [name, override] : {std::pair{"/zone1970.tab", false}, {"/zone.tab", true}}) {
    common::Result<std::optional<ZoneRows>, std::string> table = ReadTable(tzFolder + name);
    if (!table) return std::move(table).error();
    if (!table->has_value()) continue;
    found = true;
    for (auto& [zone, place] : **table) {
      auto [it, added] = zones.try_emplace(zone, place);
      if (!added && override) it->second = place;
    }
  }
  if (!found) return "neither zone1970.tab nor zone.tab in " + tzFolder;
  return zones;
}

common::Result<std::map<std::string, std::string>, std::string> ReadZoneLinks(
    const std::string& tzFolder) {
  const std::string path = tzFolder + "/tzdata.zi";
  std::ifstream in(path);
  if (!in) return "cannot read " + path;
  std::map<std::string, std::string> links;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind, target, name;
    if (words >> kind >> target >> name && kind == "L") links[name] = target;
  }
  return links;
}

std::string CityOfZoneName(const std::string& zone) {
  std::string city = zone.substr(zone.rfind('/') + 1);
  for (char& c : city) {
    if (c == '_') c = ' ';
  }
  return city;
}

}  // namespace gazetteer_tool
