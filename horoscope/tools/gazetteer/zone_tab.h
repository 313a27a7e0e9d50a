// The cities the tz database names its zones for: zone1970.tab and zone.tab of tzdata give
// each zone's country and the coordinates of its principal place.
#pragma once

#include <map>
#include <string>

#include "common/result.h"

namespace gazetteer_tool {

struct ZonePlace {
  std::string countryCode;  // ISO 3166 two-letter code, upper case
  double latitude = 0;      // degrees, north positive
  double longitude = 0;     // degrees, east positive
};

// The zones of both tables, by name. A zone in zone.tab takes its one country from there;
// zone1970.tab lists several for some zones, the first of which is taken when zone.tab lacks
// the zone. Fails with the message when neither table can be read, or a line of one is not a
// zone table's (naming the file and line).
common::Result<std::map<std::string, ZonePlace>, std::string> ReadZoneTables(
    const std::string& tzFolder);

// The links of the tz database's list of zones (tzdata.zi): each link's name and the zone it
// stands for ("Europe/Kiev" for Europe/Kyiv). Fails with the message when the list cannot be
// read.
common::Result<std::map<std::string, std::string>, std::string> ReadZoneLinks(
    const std::string& tzFolder);

// The city a zone is named for, as its name says it: "America/Argentina/Buenos_Aires" is
// "Buenos Aires".
std::string CityOfZoneName(const std::string& zone);

}  // namespace gazetteer_tool
