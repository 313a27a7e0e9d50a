// The gazetteer's table, written once at build time by tools/gazetteer_generator.cpp from
// Debian's libgeonames (data from GeoNames, CC BY 4.0), the zone tables of the tz database
// and Unicode CLDR (Unicode licence), so the program searches plain constant arrays and links
// none of their libraries.
//
// Every text is a NUL-terminated string at an offset into kGazetteerText, but the names a
// search compares, which are in kKeyText in their sorted order: a search reads a few rows of
// kNames and the keys beside one another, never the whole table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace horoscope::gazetteer {

struct CityRow {
  uint32_t name;      // the English name (UTF-8), as the report shows it
  uint16_t region;    // index into kRegions
  uint16_t country;   // index into kCountries
  uint16_t zone;      // index into kZones
  uint16_t flags;     // kZoneCityOnly
  int32_t latitude;   // hundred-thousandths of a degree, north positive
  int32_t longitude;  // hundred-thousandths of a degree, east positive
  uint32_t population;
};
// A city the tz database names a zone for and GeoNames lacks: its population is not known
// (but for the stations of Antarctica, which are not marked: their population is none).
inline constexpr uint16_t kZoneCityOnly = 1;

// One name a city is known by, folded (case and diacritics, FoldPlaceName), and once more
// without an administrative suffix (kSuffixes) when it has one. Sorted by key, then by city;
// the cities are in the order of their population, the most populous first, those of unknown
// population last.
struct NameRow {
  uint32_t key;   // offset into kKeyText
  uint32_t city;  // index into kCities
};

// kNarrowedNames holds, in the same form and order, the names in other languages that are
// another city's own name (Lomé is "Rome" in one language): a search reads them only when the
// words after the comma fit none of the cities that kNames gives for the name ("Rome, Togo").

struct RegionRow {
  uint32_t name;    // as spelt (UTF-8)
  uint32_t key;     // folded
  uint32_t brief;   // folded, without "State of", "Province of", "Prefecture" or "Sheng"
  uint32_t postal;  // folded postal abbreviation of a state or province of the United States,
                    // Canada or Australia ("or", "nsw"); the empty text for others
};

struct CountryRow {
  uint32_t name;    // CLDR's English name (UTF-8): "Hong Kong SAR China"
  uint32_t code;    // ISO 3166 two-letter code, folded (lower case)
  uint32_t alpha3;  // ISO 3166 three-letter code, folded; may be empty
  uint32_t names;   // index into kCountryNames of the first of its names
  uint32_t nameCount;
};

// How one character other than ASCII folds: the text it becomes when names are compared
// (often one ASCII letter, or nothing for a combining mark or an apostrophe), and its plain
// form, in its case, for a screen whose code page lacks it (Ā is A). Sorted by character.
struct FoldRow {
  char32_t character;
  uint32_t folded;
  uint32_t plain;
};

extern const char kGazetteerText[];
extern const char kKeyText[];
extern const CityRow kCities[];
extern const std::size_t kCityCount;
extern const NameRow kNames[];
extern const std::size_t kNameCount;
extern const NameRow kNarrowedNames[];
extern const std::size_t kNarrowedNameCount;
extern const RegionRow kRegions[];
extern const std::size_t kRegionCount;
extern const CountryRow kCountries[];
extern const std::size_t kCountryCount;
// The folded names a country is known by: CLDR's English name with its short and variant
// forms, and GeoNames' name.
extern const uint32_t kCountryNames[];
extern const std::size_t kCountryNameCount;
extern const uint32_t kZones[];  // IANA zone names
extern const std::size_t kZoneCount;
extern const FoldRow kFolds[];
extern const std::size_t kFoldCount;
// The short forms of words that names are compared in full, folded, each before another word
// only: "st" is "saint", "ste" "sainte", "sankt" "saint", "ft" "fort", "mt" "mount".
struct ShortWordRow {
  uint32_t word;  // offset into kGazetteerText
  uint32_t full;
};
extern const ShortWordRow kShortWords[];
extern const std::size_t kShortWordCount;
// The folded suffixes a name is also known without, the longest first: " city", and those of
// Chinese, Japanese and Korean names (市, 特别市, 县, 省, 都, 府, 県, 시, 특별시, 광역시).
extern const uint32_t kSuffixes[];
extern const std::size_t kSuffixCount;

}  // namespace horoscope::gazetteer
