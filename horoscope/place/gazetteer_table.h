// The gazetteer's table: the cities of Debian's libgeonames (data from GeoNames, CC BY 4.0),
// written once at build time by tools/gazetteer_generator.cpp, so the program searches plain
// constant arrays and links neither that library nor GLib.
//
// Every text is a NUL-terminated string at an offset into kGazetteerText. The cities are sorted
// by their folded name (case and diacritics folded), then by population, most populous first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace horoscope::gazetteer {

struct CityRow {
  uint32_t key;       // the folded name
  uint32_t name;      // the name as GeoNames spells it (UTF-8)
  uint16_t region;    // index into kRegions
  uint16_t country;   // index into kCountries
  uint16_t zone;      // index into kZones
  int32_t latitude;   // hundred-thousandths of a degree, north positive
  int32_t longitude;  // hundred-thousandths of a degree, east positive
  uint32_t population;
};

struct RegionRow {
  uint32_t name;  // as spelt (UTF-8)
  uint32_t key;   // folded
};

struct CountryRow {
  uint32_t name;  // as spelt (UTF-8)
  uint32_t key;   // folded
  uint32_t code;  // ISO 3166 two-letter code, folded (lower case)
};

// How one character other than ASCII folds: the text it becomes when names are compared
// (often one ASCII letter, or nothing for a combining mark), and its plain form, in its case,
// for a screen whose code page lacks it (Ā is A). Sorted by character.
struct FoldRow {
  char32_t character;
  uint32_t folded;
  uint32_t plain;
};

extern const char kGazetteerText[];
extern const CityRow kCities[];
extern const std::size_t kCityCount;
extern const RegionRow kRegions[];
extern const std::size_t kRegionCount;
extern const CountryRow kCountries[];
extern const std::size_t kCountryCount;
extern const uint32_t kZones[];  // IANA zone names
extern const std::size_t kZoneCount;
extern const FoldRow kFolds[];
extern const std::size_t kFoldCount;

}  // namespace horoscope::gazetteer
