// The cities of Debian's libgeonames (data from GeoNames, CC BY 4.0), and their names in other
// languages from the library's own catalogues (libgeonames-common's geonames.mo, keyed by
// GeoNames' id), which the library gives through gettext by the LANGUAGE set before it
// starts: the tool runs itself once for each language that has a catalogue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gazetteer_tool {

struct LibraryCity {
  std::string name;         // as GeoNames spells it in English
  std::string region;       // its first-level division ("Oregon", "State of Maine")
  std::string regionCode;   // GeoNames' code of the division (for the United States, the
                            // postal abbreviation)
  std::string countryCode;  // ISO 3166 two-letter code
  std::string country;      // GeoNames' name of the country
  std::string zone;
  double latitude = 0, longitude = 0;
  uint32_t population = 0;
  std::vector<std::string> otherNames;  // in other languages
};

// Every city of the library, in its order.
std::vector<LibraryCity> ReadGeonamesCities();

// For the run of the tool in one language: each city whose name the library gives otherwise
// in that language, one line "index TAB name", to standard output.
int WriteTranslations();

// Adds to each city its names in each language of a catalogue under `localeFolder`
// (/usr/share/locale/LANG/LC_MESSAGES/geonames.mo), running `tool --translations` once for
// each with LANGUAGE set to it. Returns the number of languages read.
int AddTranslations(std::vector<LibraryCity>& cities, const std::string& tool,
                    const std::string& localeFolder);

}  // namespace gazetteer_tool
