// The gazetteer against the tz database's own tables, zone1970.tab and zone.tab of the
// system's tzdata, read here as a figure found apart from the table the build wrote: every
// city the tables name a zone for is found by the name the zone gives it, in a country the
// tables give, with that zone, where the tables put it; and every city's zone is one the
// tables list, under the name they list it by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "place/gazetteer.h"
#include "place/gazetteer_table.h"
#include "place/tz_database.h"

namespace horoscope {
namespace {

struct TableZone {
  std::vector<std::string> countries;  // upper case
  double latitude = 0, longitude = 0;
  std::string zone;
};

// One coordinate of ISO 6709 as the tables write it: sign, degrees, minutes, maybe seconds.
double Degrees(const std::string& text, size_t degreeDigits) {
  const double whole = std::stoi(text.substr(1, degreeDigits));
  const double minutes = std::stoi(text.substr(1 + degreeDigits, 2));
  const double seconds =
      text.size() > 3 + degreeDigits ? std::stoi(text.substr(3 + degreeDigits, 2)) : 0;
  return (text[0] == '-' ? -1 : 1) * (whole + minutes / 60 + seconds / 3600);
}

std::vector<TableZone> ReadTable(const std::string& name) {
  std::ifstream in(TzFolder(nullptr) + "/" + name);
  std::vector<TableZone> zones;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string countries, position;
    TableZone z;
    std::getline(fields, countries, '\t');
    std::getline(fields, position, '\t');
    std::getline(fields, z.zone, '\t');
    std::istringstream codes(countries);
    for (std::string code; std::getline(codes, code, ',');) z.countries.push_back(code);
    const size_t split = position.find_first_of("+-", 1);
    z.latitude = Degrees(position.substr(0, split), 2);
    z.longitude = Degrees(position.substr(split), 3);
    zones.push_back(z);
  }
  return zones;
}

double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRadian = 3.14159265358979323846 / 180;
  const double a =
      std::sin(lat1 * kRadian) * std::sin(lat2 * kRadian) +
      std::cos(lat1 * kRadian) * std::cos(lat2 * kRadian) * std::cos((lon1 - lon2) * kRadian);
  return 6371.0 * std::acos(std::fmin(1.0, std::fmax(-1.0, a)));
}

// The tables give a zone's place to the minute (zone.tab to the degree for a few), GeoNames
// the city's own point: Longyearbyen lies 26 km from the whole degrees zone.tab gives it.
constexpr double kNearKm = 30;

void ExpectEveryZoneFindsItsCity(const std::string& table) {
  const std::vector<TableZone> zones = ReadTable(table);
  if (zones.empty()) GTEST_SKIP() << "no " << table << " in " << TzFolder(nullptr);
  ASSERT_GT(zones.size(), 300u);
  for (const TableZone& z : zones) {
    std::string city = z.zone.substr(z.zone.rfind('/') + 1);
    for (char& c : city) {
      if (c == '_') c = ' ';
    }
    const PlaceSearch search = FindPlaces(city);
    const Place* found = nullptr;
    for (const Place& p : search.cities) {
      if (p.zone == z.zone) found = &p;
    }
    ASSERT_NE(found, nullptr) << z.zone << ": " << city;
    EXPECT_NE(std::find(z.countries.begin(), z.countries.end(), found->countryCode),
              z.countries.end())
        << z.zone << ": " << found->countryCode;
    EXPECT_LE(DistanceKm(z.latitude, z.longitude, found->latitude, found->longitude), kNearKm)
        << z.zone;
  }
}

TEST(ZoneCities, EveryZoneOfZone1970FindsItsCityWhereTheTableHasIt) {
  ExpectEveryZoneFindsItsCity("zone1970.tab");
}

TEST(ZoneCities, EveryZoneOfZoneTabFindsItsCityWhereTheTableHasIt) {
  ExpectEveryZoneFindsItsCity("zone.tab");
}

// GeoNames gives some cities a zone by a name the tz database keeps only as a link (Kharkiv
// Europe/Kiev); the gazetteer gives the name the tables list, as it does for Kyiv itself.
TEST(ZoneCities, EveryCitysZoneIsOneTheTablesList) {
  std::set<std::string> listed;
  for (const char* table : {"zone1970.tab", "zone.tab"}) {
    for (const TableZone& z : ReadTable(table)) listed.insert(z.zone);
  }
  if (listed.empty()) GTEST_SKIP() << "no zone tables in " << TzFolder(nullptr);
  std::set<std::string> others;
  using namespace gazetteer;
  for (std::size_t i = 0; i < kCityCount; ++i) {
    const std::string zone = kGazetteerText + kZones[kCities[i].zone];
    if (!listed.count(zone)) others.insert(zone);
  }
  EXPECT_EQ(others, std::set<std::string>{});
  const struct {
    const char* city;
    const char* zone;
  } cases[] = {
      {"Kharkiv", "Europe/Kyiv"},          {"Uzhhorod", "Europe/Kyiv"},
      {"Zaporizhzhya", "Europe/Kyiv"},     {"Thunder Bay", "America/Toronto"},
      {"Yellowknife", "America/Edmonton"}, {"Kyiv", "Europe/Kyiv"},
  };
  for (const auto& c : cases) {
    const PlaceSearch search = FindPlaces(c.city);
    ASSERT_FALSE(search.cities.empty()) << c.city;
    EXPECT_EQ(search.cities.front().zone, c.zone) << c.city;
  }
}

}  // namespace
}  // namespace horoscope
