// Writes the gazetteer's table (place/gazetteer_table.h) at build time:
//  - the cities of Debian's libgeonames with region, country, coordinates, population and
//    zone, and their names in the languages of its catalogues (data from GeoNames, CC BY 4.0);
//  - every city the tz database names a zone for (zone1970.tab and zone.tab of tzdata: its
//    country, coordinates and zone), as one entry with a libgeonames city of the same name and
//    country near it, or as an entry of its own;
//  - from Unicode CLDR (unicode-cldr-core, Unicode licence): the English name of a zone's city
//    where it differs from the zone's ("Macao" for Asia/Macau) and its names in every
//    language, the English names of countries with their short forms and three-letter codes,
//    and the names of the states and provinces whose postal abbreviations narrow a search;
//  - the folding of every character the names use.
// The program links none of these libraries; libgeonames is GPL-3 and serves the build only.
//
//   horoscope_gazetteer_generator OUTPUT.cpp TZDATA_FOLDER CLDR_FOLDER LOCALE_FOLDER
//   horoscope_gazetteer_generator --translations    (one language's names, by LANGUAGE)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tools/gazetteer/cldr.h"
#include "tools/gazetteer/fold.h"
#include "tools/gazetteer/geonames_cities.h"
#include "tools/gazetteer/text_pool.h"
#include "tools/gazetteer/zone_tab.h"

namespace {

using namespace gazetteer_tool;

// A zone's city and a libgeonames city of its name and country are one place when they lie
// this close: the tables give a city's centre to the minute, GeoNames its own point.
constexpr double kSamePlaceKm = 50;

// How many languages (libgeonames' catalogues and CLDR's locales) must give a city a name that
// is another city's own for the name to be that city's too.
constexpr int kLanguagesOfAWidelyUsedName = 5;
// How many times the people of the next a city of a name has that the name means it, as the
// program takes a name (place/gazetteer.cpp, NameMeansFirst).
constexpr uint64_t kDominance = 5;

struct City {
  std::string name;         // English, as shown
  std::string region;       // may be empty
  std::string regionCode;   // GeoNames' code of the region, when it comes from there
  std::string countryCode;  // upper case
  std::string zone;
  double latitude = 0, longitude = 0;
  uint32_t population = 0;
  bool zoneCityOnly = false;
  std::set<std::string> names;            // its own: the English one, GeoNames', the zone's
  std::map<std::string, int> otherNames;  // in other languages, with how many give each
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "gazetteer: %s\n", what.c_str());
  std::exit(1);
}

double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRadian = 3.14159265358979323846 / 180;
  const double a =
      std::sin(lat1 * kRadian) * std::sin(lat2 * kRadian) +
      std::cos(lat1 * kRadian) * std::cos(lat2 * kRadian) * std::cos((lon1 - lon2) * kRadian);
  return 6371.0 * std::acos(std::clamp(a, -1.0, 1.0));
}

// The part of a name before its first comma, which nobody can type as a city's name (the
// comma starts the narrowing): "Beulah" of "Beulah, North Dakota".
std::string BeforeComma(const std::string& name) {
  const size_t comma = name.find(',');
  std::string head = name.substr(0, comma);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return head;
}

std::string AfterComma(const std::string& name) {
  const size_t comma = name.find(',');
  if (comma == std::string::npos) return "";
  const size_t start = name.find_first_not_of(' ', comma + 1);
  return start == std::string::npos ? "" : name.substr(start);
}

// A region's folded name without the words that say what kind of region it is: "maine" of
// "State of Maine", "eastern cape" of "Province of Eastern Cape", "aichi" of "Aichi
// Prefecture".
std::string BriefRegion(const std::string& folded) {
  std::string brief = folded;
  for (const char* lead : {"state of ", "province of "}) {
    const size_t at = brief.find(lead);
    if (at != std::string::npos && (at == 0 || brief[at - 1] == ' ')) {
      brief = brief.substr(at + std::string(lead).size());
    }
  }
  for (const std::string tail : {" prefecture", " sheng"}) {
    if (brief.size() > tail.size() && brief.ends_with(tail)) {
      brief.resize(brief.size() - tail.size());
    }
  }
  return brief;
}

// The postal abbreviation of a state or province of the United States, Canada or Australia,
// from CLDR's English names of their subdivisions ("Yukon" for GeoNames' "Yukon Territory"),
// or for the United States GeoNames' own code; empty for any other region.
std::string PostalCode(const City& city, const Cldr& cldr, Folding& folding) {
  if (city.countryCode != "US" && city.countryCode != "CA" && city.countryCode != "AU") return "";
  if (city.region.empty()) return "";
  const std::string brief = BriefRegion(folding.Fold(city.region));
  const auto subdivisions = cldr.subdivisions.find(city.countryCode);
  if (subdivisions != cldr.subdivisions.end()) {
    for (const auto& [name, code] : subdivisions->second) {
      const std::string key = folding.Fold(name);
      if (brief == key || brief.starts_with(key + " ")) return folding.Fold(code);
    }
  }
  if (city.countryCode == "US" && city.regionCode.size() == 2) return folding.Fold(city.regionCode);
  Fail("no postal abbreviation for " + city.region + ", " + city.countryCode);
}

// The libgeonames city a zone's city is: the nearest of its name (after the suffixes) and
// country within kSamePlaceKm; else the nearest there whose longer name ends with its name,
// as GeoNames gives the whole name (Heroica Matamoros, San Miguel de Tucumán for the zones
// Matamoros and Tucuman); or none. `geonames` is how many of `cities` are libgeonames'.
City* SamePlace(std::vector<City>& cities, size_t geonames,
                const std::multimap<std::string, size_t>& byKey, const std::set<std::string>& keys,
                const std::string& countryCode, const ZonePlace& at, Folding& folding,
                const std::vector<std::string>& suffixes) {
  City* nearest = nullptr;
  double best = kSamePlaceKm;
  for (const std::string& key : keys) {
    const auto [first, last] = byKey.equal_range(key);
    for (auto it = first; it != last; ++it) {
      City& c = cities[it->second];
      if (c.countryCode != countryCode) continue;
      const double d = DistanceKm(at.latitude, at.longitude, c.latitude, c.longitude);
      if (d <= best) best = d, nearest = &c;
    }
  }
  if (nearest) return nearest;
  for (size_t i = 0; i < geonames; ++i) {
    City& c = cities[i];
    if (c.countryCode != countryCode) continue;
    const double d = DistanceKm(at.latitude, at.longitude, c.latitude, c.longitude);
    if (d > best) continue;
    const std::string name = WithoutSuffix(folding.Fold(BeforeComma(c.name)), suffixes);
    if (std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
          return name.size() > key.size() && name.ends_with(" " + key);
        })) {
      best = d, nearest = &c;
    }
  }
  return nearest;
}

// The libgeonames city of a country nearest a place, within kSamePlaceKm; or none.
const City* NearestInCountry(const std::vector<City>& cities, size_t geonames,
                             const std::string& countryCode, double latitude, double longitude) {
  const City* nearest = nullptr;
  double best = kSamePlaceKm;
  for (size_t i = 0; i < geonames; ++i) {
    const City& c = cities[i];
    if (c.countryCode != countryCode) continue;
    const double d = DistanceKm(latitude, longitude, c.latitude, c.longitude);
    if (d <= best) best = d, nearest = &c;
  }
  return nearest;
}

int32_t HundredThousandths(double degrees) {
  return static_cast<int32_t>(degrees * 100000.0 + (degrees < 0 ? -0.5 : 0.5));
}

template <class Key>
uint16_t IndexOf(std::map<Key, uint16_t>& index, const Key& key) {
  auto [it, added] = index.try_emplace(key, static_cast<uint16_t>(index.size()));
  if (index.size() > 0xFFFF) Fail("more than 65535 regions, countries or zones");
  return it->second;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--translations") return WriteTranslations();
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: %s OUTPUT.cpp TZDATA_FOLDER CLDR_FOLDER LOCALE_FOLDER\n"
                 "       %s --translations\n",
                 argv[0], argv[0]);
    return 2;
  }
  const std::string output = argv[1], tzFolder = argv[2], cldrFolder = argv[3],
                    localeFolder = argv[4];
  Folding folding;
  const std::vector<std::string> suffixes = FoldedSuffixes(folding);
  auto keysOf = [&](const std::string& name) {
    std::set<std::string> keys;
    const std::string key = folding.Fold(BeforeComma(name));
    if (key.empty()) return keys;
    keys.insert(key);
    keys.insert(WithoutSuffix(key, suffixes));
    return keys;
  };

  // The cities of libgeonames, with their names in other languages.
  std::vector<LibraryCity> geonames = ReadGeonamesCities();
  if (geonames.empty()) Fail("libgeonames has no cities");
  if (AddTranslations(geonames, argv[0], localeFolder) == 0) {
    Fail("no geonames.mo catalogue under " + localeFolder);
  }
  std::map<std::string, std::set<std::string>> geonamesCountryNames;  // by code
  std::vector<City> cities;
  for (LibraryCity& g : geonames) {
    City city;
    city.name = g.name;
    city.region = g.region;
    city.regionCode = g.regionCode;
    city.countryCode = g.countryCode;
    city.zone = g.zone;
    city.latitude = g.latitude;
    city.longitude = g.longitude;
    city.population = g.population;
    city.names.insert(g.name);
    for (const std::string& name : g.otherNames) ++city.otherNames[name];
    geonamesCountryNames[g.countryCode].insert(g.country);
    cities.push_back(std::move(city));
  }

  // The zones' cities: one entry with the libgeonames city they are, or one of their own.
  const common::Result<std::map<std::string, ZonePlace>, std::string> zoneTables =
      ReadZoneTables(tzFolder);
  if (!zoneTables) Fail(zoneTables.error());
  const std::map<std::string, ZonePlace>& zones = *zoneTables;
  std::set<std::string> zoneNames;
  for (const auto& [zone, place] : zones) zoneNames.insert(zone);
  const Cldr cldr = ReadCldr(cldrFolder, zoneNames);
  // GeoNames gives some cities their zone by a name the tz database keeps only as a link to
  // the zone its tables list (Kharkiv Europe/Kiev, for Europe/Kyiv): the listed name, the one
  // the tables give the zone's own city, is shown.
  const common::Result<std::map<std::string, std::string>, std::string> zoneLinks =
      ReadZoneLinks(tzFolder);
  if (!zoneLinks) Fail(zoneLinks.error());
  const std::map<std::string, std::string>& links = *zoneLinks;
  for (City& c : cities) {
    for (int step = 0; step < 8 && !zones.count(c.zone); ++step) {
      const auto link = links.find(c.zone);
      if (link == links.end()) break;
      c.zone = link->second;
    }
  }
  std::multimap<std::string, size_t> byKey;  // the English names of libgeonames' cities
  for (size_t i = 0; i < cities.size(); ++i) {
    for (const std::string& key : keysOf(cities[i].name)) {
      byKey.emplace(WithoutSuffix(key, suffixes), i);
    }
  }
  int merged = 0, added = 0;
  for (const auto& [zone, place] : zones) {
    const std::string ownName = CityOfZoneName(zone);
    const auto english = cldr.englishCity.find(zone);
    const std::string full = english != cldr.englishCity.end() ? english->second : ownName;
    std::set<std::string> keys;
    for (const std::string& name : {BeforeComma(full), ownName}) {
      for (const std::string& key : keysOf(name)) keys.insert(WithoutSuffix(key, suffixes));
    }
    City* city = SamePlace(cities, geonames.size(), byKey, keys, place.countryCode, place, folding,
                           suffixes);
    if (city) {
      ++merged;
    } else {
      ++added;
      City own;
      own.name = BeforeComma(full);
      own.region = AfterComma(full);
      own.countryCode = place.countryCode;
      own.latitude = place.latitude;
      own.longitude = place.longitude;
      // Its population is not known; but the stations of Antarctica have no people who live
      // there for good, so theirs is none, and they rank below their namesakes elsewhere (Davis
      // Station below Davis, California).
      own.zoneCityOnly = own.countryCode != "AQ";
      own.names.insert(own.name);
      cities.push_back(std::move(own));
      city = &cities.back();
    }
    // The zone named for the city is the city's own, where GeoNames may give a neighbour's
    // or an older one.
    city->zone = zone;
    city->names.insert(ownName);
    city->names.insert(full);
    const auto names = cldr.cityNames.find(zone);
    if (names != cldr.cityNames.end()) {
      for (const auto& [name, languages] : names->second) city->otherNames[name] += languages;
    }
  }

  // A zone's city of its own that shares a name with another city of its country takes the
  // region of the libgeonames city nearest it, so that the words after the comma can tell the
  // two apart: the zone Hovd is in GeoNames' Hovd Province (its city there being Khovd), the
  // other Hovd in Övörhangay.
  std::map<std::pair<std::string, std::string>, int> citiesOfKey;  // key and country
  for (const City& c : cities) {
    std::set<std::string> keys;
    for (const std::string& name : c.names) {
      for (const std::string& key : keysOf(name)) keys.insert(key);
    }
    for (const std::string& key : keys) ++citiesOfKey[{key, c.countryCode}];
  }
  for (size_t i = geonames.size(); i < cities.size(); ++i) {
    City& c = cities[i];
    if (!c.region.empty()) continue;
    const bool shared = std::any_of(c.names.begin(), c.names.end(), [&](const std::string& n) {
      const std::set<std::string> keys = keysOf(n);
      return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
        return citiesOfKey[{key, c.countryCode}] > 1;
      });
    });
    if (!shared) continue;
    if (const City* near =
            NearestInCountry(cities, geonames.size(), c.countryCode, c.latitude, c.longitude)) {
      c.region = near->region;
      c.regionCode = near->regionCode;
    }
  }

  // A city whose name ends with the postal abbreviation of its state is also known without
  // it, as people name it with the abbreviation after a comma: GeoNames' "Washington D.C." is
  // Washington, DC.
  for (City& c : cities) {
    const std::string postal = PostalCode(c, cldr, folding);
    const size_t blank = c.name.rfind(' ');
    if (postal.empty() || blank == std::string::npos) continue;
    if (folding.Fold(c.name.substr(blank + 1)) == postal) c.names.insert(c.name.substr(0, blank));
  }

  // Most populous first; those of unknown population last.
  std::stable_sort(cities.begin(), cities.end(), [](const City& a, const City& b) {
    return std::tie(b.population, a.zoneCityOnly, a.name, a.region, a.countryCode) <
           std::tie(a.population, b.zoneCityOnly, b.name, b.region, b.countryCode);
  });

  std::map<std::tuple<std::string, std::string>, uint16_t> regionIndex;  // name, country
  std::map<std::string, uint16_t> countryIndex, zoneIndex;
  // A city's own names, then its names in other languages. One that is another city's own name
  // leaves the name to the cities whose own it is (Lomé is "Rome" in one language, Hong Kong
  // "Victoria" in two), and is kept for the searches whose words after the comma leave none of
  // them ("Rome, Togo"); but where several languages give it to a city with five times the
  // people of each city whose own name it is, it names that city, as the program takes a name
  // (NameMeansFirst): ten catalogues call Padova "Padua", and Padua, Colombia has a tenth of
  // its people.
  std::map<std::string, std::set<uint32_t>> ownersOf;
  for (size_t i = 0; i < cities.size(); ++i) {
    for (const std::string& name : cities[i].names) {
      for (const std::string& key : keysOf(name)) ownersOf[key].insert(static_cast<uint32_t>(i));
    }
  }
  std::set<std::pair<std::string, uint32_t>> nameRows, narrowedRows;
  for (size_t i = 0; i < cities.size(); ++i) {
    const uint32_t city = static_cast<uint32_t>(i);
    for (const std::string& name : cities[i].names) {
      for (const std::string& key : keysOf(name)) nameRows.emplace(key, city);
    }
    std::map<std::string, int> languagesOf;  // by key
    for (const auto& [name, languages] : cities[i].otherNames) {
      for (const std::string& key : keysOf(name)) languagesOf[key] += languages;
    }
    for (const auto& [key, languages] : languagesOf) {
      const auto owners = ownersOf.find(key);
      const bool named =
          owners == ownersOf.end() || owners->second.count(city) ||
          (languages >= kLanguagesOfAWidelyUsedName &&
           std::all_of(owners->second.begin(), owners->second.end(), [&](uint32_t other) {
             const City& o = cities[other];
             return !o.zoneCityOnly && !cities[i].zoneCityOnly &&
                    uint64_t{cities[i].population} >= kDominance * uint64_t{o.population};
           }));
      (named ? nameRows : narrowedRows).emplace(key, city);
    }
  }

  TextPool text, keyText;
  std::ofstream out(output, std::ios::binary);
  out << "// Written by horoscope_gazetteer_generator from libgeonames (data: GeoNames, CC BY "
         "4.0),\n"
         "// the tz database's zone tables and Unicode CLDR (Unicode licence). Do not edit.\n"
         "#include \"place/gazetteer_table.h\"\n\n"
         "namespace horoscope::gazetteer {\n\n";

  struct RegionText {
    std::string name, countryCode;
    uint32_t postal;
  };
  std::vector<RegionText> regions;
  out << "const CityRow kCities[] = {\n";
  for (const City& c : cities) {
    const auto [region, newRegion] = regionIndex.try_emplace(
        {c.region, c.countryCode}, static_cast<uint16_t>(regionIndex.size()));
    if (newRegion)
      regions.push_back({c.region, c.countryCode, text.Add(PostalCode(c, cldr, folding))});
    if (regionIndex.size() > 0xFFFF) Fail("more than 65535 regions");
    out << "    {" << text.Add(c.name) << ", " << region->second << ", "
        << IndexOf(countryIndex, c.countryCode) << ", " << IndexOf(zoneIndex, c.zone) << ", "
        << (c.zoneCityOnly ? 1 : 0) << ", " << HundredThousandths(c.latitude) << ", "
        << HundredThousandths(c.longitude) << ", " << c.population << "},\n";
  }
  out << "};\nconst std::size_t kCityCount = " << cities.size() << ";\n\n";

  // The keys in their sorted order, each once, so the rows a search reads lie together.
  for (const auto& [key, city] : nameRows) keyText.Add(key);
  out << "const NameRow kNames[] = {\n";
  for (const auto& [key, city] : nameRows) {
    out << "    {" << keyText.Add(key) << ", " << city << "},\n";
  }
  out << "};\nconst std::size_t kNameCount = " << nameRows.size() << ";\n\n";
  // Their keys are another city's own, among those above.
  out << "const NameRow kNarrowedNames[] = {\n";
  for (const auto& [key, city] : narrowedRows) {
    out << "    {" << keyText.Add(key) << ", " << city << "},\n";
  }
  out << "};\nconst std::size_t kNarrowedNameCount = " << narrowedRows.size() << ";\n\n";

  out << "const RegionRow kRegions[] = {\n";
  for (const RegionText& r : regions) {
    const std::string key = folding.Fold(r.name);
    out << "    {" << text.Add(r.name) << ", " << text.Add(key) << ", "
        << text.Add(BriefRegion(key)) << ", " << r.postal << "},\n";
  }
  out << "};\nconst std::size_t kRegionCount = " << regions.size() << ";\n\n";

  std::vector<std::string> countries(countryIndex.size());
  for (const auto& [code, index] : countryIndex) countries[index] = code;
  std::vector<uint32_t> countryNames;
  out << "const CountryRow kCountries[] = {\n";
  for (const std::string& code : countries) {
    const auto territory = cldr.territories.find(code);
    const auto ownNames = geonamesCountryNames.find(code);
    std::set<std::string> names;
    if (ownNames != geonamesCountryNames.end()) names = ownNames->second;
    std::string shown, alpha3;
    if (territory != cldr.territories.end() && !territory->second.name.empty()) {
      shown = territory->second.name;
      alpha3 = territory->second.alpha3;
      names.insert(territory->second.name);
      names.insert(territory->second.others.begin(), territory->second.others.end());
    } else if (!names.empty()) {
      shown = *names.begin();
    } else {
      Fail("no name for the country " + code);
    }
    std::set<std::string> keys;
    for (const std::string& n : names) keys.insert(folding.Fold(n));
    out << "    {" << text.Add(shown) << ", " << text.Add(folding.Fold(code)) << ", "
        << text.Add(folding.Fold(alpha3)) << ", " << countryNames.size() << ", " << keys.size()
        << "},\n";
    for (const std::string& k : keys) countryNames.push_back(text.Add(k));
  }
  out << "};\nconst std::size_t kCountryCount = " << countries.size() << ";\n\n";
  out << "const uint32_t kCountryNames[] = {\n";
  for (uint32_t n : countryNames) out << "    " << n << ",\n";
  out << "};\nconst std::size_t kCountryNameCount = " << countryNames.size() << ";\n\n";

  std::vector<std::string> zoneList(zoneIndex.size());
  for (const auto& [name, index] : zoneIndex) zoneList[index] = name;
  out << "const uint32_t kZones[] = {\n";
  for (const std::string& z : zoneList) out << "    " << text.Add(z) << ",\n";
  out << "};\nconst std::size_t kZoneCount = " << zoneList.size() << ";\n\n";

  out << "const ShortWordRow kShortWords[] = {\n";
  for (const auto& [word, full] : ShortWords()) {
    out << "    {" << text.Add(word) << ", " << text.Add(full) << "},\n";
  }
  out << "};\nconst std::size_t kShortWordCount = " << ShortWords().size() << ";\n\n";

  out << "const uint32_t kSuffixes[] = {\n";
  for (const std::string& s : suffixes) out << "    " << text.Add(s) << ",\n";
  out << "};\nconst std::size_t kSuffixCount = " << suffixes.size() << ";\n\n";

  // Last, once every name has been folded.
  const std::vector<Folding::Row> folds = folding.Rows();
  out << "const FoldRow kFolds[] = {\n";
  for (const Folding::Row& row : folds) {
    out << "    {0x" << std::hex << static_cast<uint32_t>(row.character) << std::dec << ", "
        << text.Add(row.folded) << ", " << text.Add(row.plain) << "},\n";
  }
  out << "};\nconst std::size_t kFoldCount = " << folds.size() << ";\n\n";

  WriteTextLiteral(out, "kGazetteerText", text.Bytes());
  out << "\n";
  WriteTextLiteral(out, "kKeyText", keyText.Bytes());
  out << "\n}  // namespace horoscope::gazetteer\n";
  out.close();
  if (!out) Fail("cannot write " + output);
  std::fprintf(stderr,
               "gazetteer: %zu cities (%d zones' cities among libgeonames' ones, %d of their "
               "own), %zu names (and %zu in other languages that are another city's own, "
               "found only by narrowing)\n",
               cities.size(), merged, added, nameRows.size(), narrowedRows.size());
  return 0;
}
