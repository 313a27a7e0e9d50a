// The gazetteer: cities by the names people know them by, from the table the build writes
// (place/gazetteer_table.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace horoscope {

// A place of birth: a city of the gazetteer, or a longitude given with a zone.
struct Place {
  std::string name;          // UTF-8, in English; empty for a place given by its longitude
  std::string region;        // UTF-8, may be empty
  std::string country;       // UTF-8, CLDR's English name
  std::string countryCode;   // ISO 3166, upper case
  bool hasLatitude = false;  // false for a place given by its longitude alone
  double latitude = 0;       // degrees, north positive
  double longitude = 0;      // degrees, east positive
  unsigned population = 0;
  bool populationKnown = true;  // false for a city the tz database names a zone for and
                                // GeoNames lacks (but a station of Antarctica, whose
                                // population is none)
  std::string zone;             // IANA time zone, "Asia/Shanghai"
};

// What a typed name found.
struct PlaceSearch {
  // The cities it names, the likeliest first: a city the tz database names a zone for and
  // GeoNames lacks ranks above its namesakes in other countries (a station of Antarctica,
  // with no population, below them); the others follow by their population, the most populous
  // first. Empty when the name is unknown, or when the words after the comma fit none of its
  // cities.
  std::vector<Place> cities;
  // Whether the first of `cities` is the one the name means: it is the only one; or it has at
  // least five times the people of the next; or it is a zone's city whose namesakes are all
  // in other countries.
  bool taken = false;
  // When the words after the comma fit none of the cities of the name: those cities, the
  // likeliest first, to say where the name is known.
  std::vector<Place> elsewhere;
};

// The text as names are compared: case and diacritics folded (Ürümqi is urumqi), the letters
// of the Arabic script that are written one for another as one (أ and ا, ة and ه), apostrophes
// and full stops left out (Ji'nan is Jinan, D.C. is DC), each run of blanks, hyphens, dashes
// and brackets one space (Winston Salem is Winston-Salem), none at the ends, and the short forms
// St, Ste, Sankt, Ft and Mt before another word in full (St. Louis is Saint Louis).
std::string FoldPlaceName(std::string_view utf8);

// A name as code page 437 shows it: each character the code page lacks in its plain form
// (Nawābganj is Nawabganj), or '?' when it has none.
std::string PlaceNameCp437(std::string_view utf8);

// The cities called `typed`: a city's name in English or in another language, in any case,
// with or without its diacritics, a trailing "City" or the suffix of a Chinese, Japanese or
// Korean city, prefecture or province (Kaohsiung and Kaohsiung City, 東京 and 東京都). After
// commas, each of its region, its country or the first words of one of them narrows the
// search: a region also without "State of", "Province of", "Prefecture" or "Sheng", and by the
// postal abbreviation of a state or province of the United States, Canada and Australia
// ("Portland, OR", "Sydney, NSW"); a country by CLDR's English name or its short forms, the
// last words of one ("Hong Kong, China"), GeoNames' name, or its ISO 3166 two- or three-letter
// code ("London, UK", "Paris, FRA"); either also after "the" ("Manila, the Philippines").
PlaceSearch FindPlaces(std::string_view typed);

// Whether the first of the cities of a name, in the order FindPlaces gives them, is the one the
// name means (PlaceSearch::taken).
bool NameMeansFirst(const std::vector<Place>& cities);

// How many cities the gazetteer holds.
std::size_t GazetteerSize();

}  // namespace horoscope
