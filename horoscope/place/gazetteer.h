// The gazetteer: cities by name, from the table the build writes (place/gazetteer_table.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace horoscope {

// A place of birth: a city of the gazetteer, or a longitude given with a zone.
struct Place {
  std::string name;          // UTF-8; empty for a place given by its longitude alone
  std::string region;        // UTF-8, may be empty
  std::string country;       // UTF-8
  std::string countryCode;   // ISO 3166, upper case
  bool hasLatitude = false;  // false for a place given by its longitude alone
  double latitude = 0;       // degrees, north positive
  double longitude = 0;      // degrees, east positive
  unsigned population = 0;
  std::string zone;  // IANA time zone, "Asia/Shanghai"
};

// What a typed name found: the cities it names, most populous first. One city is a match;
// none means the name is unknown; several are the candidates to choose among.
struct PlaceSearch {
  std::vector<Place> cities;
};

// The text as names are compared: case and diacritics folded (Ürümqi is urumqi), each run of
// blanks one space, none at the ends.
std::string FoldPlaceName(std::string_view utf8);

// A name as code page 437 shows it: each character the code page lacks in its plain form
// (Nawābganj is Nawabganj), or '?' when it has none.
std::string PlaceNameCp437(std::string_view utf8);

// The cities called `typed`: a city's name, optionally followed, after commas, by its region,
// its country or the country's two-letter code (or the first words of one), each of which
// narrows the search: "Springfield, Massachusetts", "London, Canada", "London, GB".
PlaceSearch FindPlaces(std::string_view typed);

// How many cities the gazetteer holds.
std::size_t GazetteerSize();

}  // namespace horoscope
