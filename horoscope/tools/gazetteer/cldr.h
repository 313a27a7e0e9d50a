// What the gazetteer takes from Unicode CLDR (Debian's unicode-cldr-core, under the Unicode
// licence): the names of the zones' cities in every language, the English names of countries
// with their short forms and three-letter codes, and the English names of the states and
// provinces whose abbreviations narrow a search.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gazetteer_tool {

struct Territory {
  std::string name;                 // CLDR's English name: "Hong Kong SAR China"
  std::vector<std::string> others;  // its short and variant forms: "Hong Kong"
  std::string alpha3;               // "HKG"; empty when CLDR gives none
};

struct Cldr {
  // The English name of a zone's city where CLDR gives one ("Macao" for Asia/Macau), by the
  // zone's name in the tz database.
  std::map<std::string, std::string> englishCity;
  // Every name of a zone's city in every language CLDR has, by the zone's name, each with the
  // number of languages that give it.
  std::map<std::string, std::map<std::string, int>> cityNames;
  // By ISO 3166 two-letter code.
  std::map<std::string, Territory> territories;
  // The English names of the subdivisions of a country, by two-letter code: name -> the
  // subdivision's code within the country, in upper case ("Oregon" -> "OR", "New South
  // Wales" -> "NSW").
  std::map<std::string, std::map<std::string, std::string>> subdivisions;
};

// Reads the CLDR folder (its common/ folder: main/, bcp47/, supplemental/, subdivisions/).
// `zones` are the zone names of the tz database the cities are wanted for; CLDR names some by
// an older name ("Asia/Saigon" for Asia/Ho_Chi_Minh), which its list of aliases gives.
// Ends the tool with a message when a file it needs cannot be read.
Cldr ReadCldr(const std::string& folder, const std::set<std::string>& zones);

}  // namespace gazetteer_tool
