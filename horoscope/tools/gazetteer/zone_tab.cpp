#include "tools/gazetteer/zone_tab.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace gazetteer_tool {

namespace {

// One coordinate of ISO 6709 as the tables write it: a sign, degrees (two digits of latitude,
// three of longitude), minutes, and optionally seconds.
bool ParseCoordinate(const std::string& text, size_t degreeDigits, double& degrees) {
  if (text.size() != 1 + degreeDigits + 2 && text.size() != 1 + degreeDigits + 4) return false;
  if (text[0] != '+' && text[0] != '-') return false;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const int whole = std::stoi(text.substr(1, degreeDigits));
  const int minutes = std::stoi(text.substr(1 + degreeDigits, 2));
  const int seconds =
      text.size() > 1 + degreeDigits + 2 ? std::stoi(text.substr(3 + degreeDigits)) : 0;
  degrees = (text[0] == '-' ? -1 : 1) * (whole + minutes / 60.0 + seconds / 3600.0);
  return true;
}

bool ParsePosition(const std::string& text, ZonePlace& place) {
  const size_t split = text.find_first_of("+-", 1);
  return split != std::string::npos && ParseCoordinate(text.substr(0, split), 2, place.latitude) &&
         ParseCoordinate(text.substr(split), 3, place.longitude);
}

// Reads one table into `zones`; `override` says whether its country replaces one already
// read. False when the file cannot be opened.
bool ReadTable(const std::string& path, bool override, std::map<std::string, ZonePlace>& zones) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    ZonePlace place;
    if (fields.size() < 3 || fields[0].size() < 2 || !ParsePosition(fields[1], place)) {
      std::fprintf(stderr, "gazetteer: %s:%d: not a line of a zone table\n", path.c_str(), number);
      std::exit(1);
    }
    place.countryCode = fields[0].substr(0, 2);
    auto [it, added] = zones.try_emplace(fields[2], place);
    if (!added && override) it->second = place;
  }
  return true;
}

}  // namespace

std::map<std::string, ZonePlace> ReadZoneTables(const std::string& tzFolder) {
  std::map<std::string, ZonePlace> zones;
  const bool modern = ReadTable(tzFolder + "/zone1970.tab", false, zones);
  const bool classic = ReadTable(tzFolder + "/zone.tab", true, zones);
  if (!modern && !classic) {
    std::fprintf(stderr, "gazetteer: neither zone1970.tab nor zone.tab in %s\n", tzFolder.c_str());
    std::exit(1);
  }
  return zones;
}

std::map<std::string, std::string> ReadZoneLinks(const std::string& tzFolder) {
  const std::string path = tzFolder + "/tzdata.zi";
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "gazetteer: cannot read %s\n", path.c_str());
    std::exit(1);
  }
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
