#include "place/gazetteer.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "common/cp437.h"
#include "place/gazetteer_table.h"

namespace horoscope {

namespace {

using namespace gazetteer;

const char* Text(uint32_t offset) { return kGazetteerText + offset; }

// The fold table's row of a character other than ASCII, if it has one.
const FoldRow* FoldRowOf(char32_t c) {
  const FoldRow* end = kFolds + kFoldCount;
  // The search needs the rows in ascending order of character. It yields the first row not below
  // `c`, which may belong to a later character, hence the comparison afterwards.
  const FoldRow* row = std::lower_bound(
      kFolds, end, c, [](const FoldRow& r, char32_t value) { return r.character < value; });
  return row != end && row->character == c ? row : nullptr;
}

// The folded text of a character other than ASCII, or nothing when it folds to itself.
const char* FoldOf(char32_t c) {
  const FoldRow* row = FoldRowOf(c);
  return row ? Text(row->folded) : nullptr;
}

// Whether a character separates the words of a name: a blank, a tab, a hyphen or a dash
// (U+2010 to U+2015), so that Winston Salem is Winston-Salem, or a bracket, so that Frankfurt
// Oder is Frankfurt (Oder).
bool SeparatesWords(char32_t c) {
  return c == ' ' || c == '\t' || c == '-' || c == '(' || c == ')' || (c >= 0x2010 && c <= 0x2015);
}

// A word in full, where the folded word is a short form that names are compared without:
// "saint" for "st".
std::string_view FullWord(std::string_view word) {
  for (std::size_t i = 0; i < kShortWordCount; ++i) {
    if (word == Text(kShortWords[i].word)) return Text(kShortWords[i].full);
  }
  return word;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Whether the folded qualifier is the folded name itself or its first words.
bool Names(std::string_view qualifier, std::string_view name) {
  // Only whole words count: "new" fits "new york", but "new y" does not, because the name goes on
  // with "o" where a blank is needed.
  if (!name.starts_with(qualifier)) return false;
  return name.size() == qualifier.size() || name[qualifier.size()] == ' ';
}

// Whether it is the name's last words: "china" of "hong kong sar china".
bool EndsName(std::string_view qualifier, std::string_view name) {
  if (!name.ends_with(qualifier)) return false;
  return name.size() == qualifier.size() || name[name.size() - qualifier.size() - 1] == ' ';
}

bool FitsRegion(const RegionRow& region, std::string_view qualifier) {
  return Names(qualifier, Text(region.key)) || Names(qualifier, Text(region.brief)) ||
         qualifier == Text(region.postal);
}

bool FitsCountry(const CountryRow& country, std::string_view qualifier) {
  if (qualifier == Text(country.code) || qualifier == Text(country.alpha3)) return true;
  for (uint32_t i = country.names; i < country.names + country.nameCount; ++i) {
    const std::string_view name = Text(kCountryNames[i]);
    if (Names(qualifier, name) || EndsName(qualifier, name)) return true;
  }
  return false;
}

// Whether every word typed after a comma names the city's region or country, as it is or
// after a leading "the" ("the Netherlands").
bool Fits(const CityRow& city, const std::vector<std::string>& qualifiers) {
  return std::all_of(qualifiers.begin(), qualifiers.end(), [&](const std::string& typed) {
    const std::string_view q = typed;
    const std::string_view after = q.starts_with("the ") ? q.substr(4) : std::string_view();
    return q.empty() || FitsRegion(kRegions[city.region], q) ||
           FitsCountry(kCountries[city.country], q) ||
           (!after.empty() && (FitsRegion(kRegions[city.region], after) ||
                               FitsCountry(kCountries[city.country], after)));
  });
}

// The folded name without the suffix it ends with and the blank before it, when it has one
// and more is left.
std::string_view WithoutSuffix(std::string_view folded) {
  for (std::size_t i = 0; i < kSuffixCount; ++i) {
    const std::string_view suffix = Text(kSuffixes[i]);
    if (folded.size() <= suffix.size() || !folded.ends_with(suffix)) continue;
    const std::size_t end = folded.find_last_not_of(' ', folded.size() - suffix.size() - 1);
    if (end != std::string_view::npos) return folded.substr(0, end + 1);
  }
  return folded;
}

// The cities known by a folded name in one of the tables of names (kNames, kNarrowedNames), in
// their order (by population).
void AddCitiesNamed(const NameRow* names, std::size_t count, std::string_view key,
                    std::vector<uint32_t>& cities) {
  const NameRow* end = names + count;
  const NameRow* row = std::lower_bound(names, end, key, [](const NameRow& r, std::string_view k) {
    return std::string_view(kKeyText + r.key) < k;
  });
  for (; row != end && std::string_view(kKeyText + row->key) == key; ++row) {
    cities.push_back(row->city);
  }
}

Place PlaceOf(const CityRow& row) {
  Place place;
  const CountryRow& country = kCountries[row.country];
  place.name = Text(row.name);
  place.region = Text(kRegions[row.region].name);
  place.country = Text(country.name);
  for (const char* c = Text(country.code); *c; ++c) {
    place.countryCode += static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
  }
  place.hasLatitude = true;
  place.latitude = row.latitude / 100000.0;
  place.longitude = row.longitude / 100000.0;
  place.population = row.population;
  place.populationKnown = (row.flags & kZoneCityOnly) == 0;
  place.zone = Text(kZones[row.zone]);
  return place;
}

// The places of the cities, in their order, but a zone's city of unknown population before
// the rest. Cities of one region and country cannot be told apart by anything typed: the
// first, the most populous, stands for them all.
std::vector<Place> Ranked(const std::vector<uint32_t>& cities) {
  std::vector<const CityRow*> rows;
  for (uint32_t index : cities) {
    const CityRow& row = kCities[index];
    const bool shadowed = std::any_of(rows.begin(), rows.end(), [&](const CityRow* r) {
      return r->region == row.region && r->country == row.country;
    });
    if (!shadowed) rows.push_back(&row);
  }
  std::stable_partition(rows.begin(), rows.end(),
                        [](const CityRow* r) { return (r->flags & kZoneCityOnly) != 0; });
  std::vector<Place> places;
  for (const CityRow* row : rows) places.push_back(PlaceOf(*row));
  return places;
}

}  // namespace

std::string FoldPlaceName(std::string_view utf8) {
  std::string out;
  bool blank = false;
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t length = common::DecodeUtf8(utf8, c);
    const std::string_view bytes = utf8.substr(0, length);
    utf8.remove_prefix(length);
    if (SeparatesWords(c)) {
      blank = true;
      continue;
    }
    // Apostrophes and full stops are left out (Ji'nan is Jinan, D.C. is DC), as are the
    // combining marks, which fold to nothing.
    if (c == '\'' || c == '.') continue;
    const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const char* folded = c == common::kNotUtf8 || c < 0x80 ? nullptr : FoldOf(c);
    if (folded && !*folded) continue;
    if (blank && !out.empty()) out += ' ';
    blank = false;
    if (c < 0x80) {
      out += lower;
    } else if (folded) {
      out += folded;
    } else {
      out += bytes;  // folds to itself (or is not UTF-8, and matches nothing)
    }
  }
  // Each word before the last in full: "st louis" is "saint louis"; a code typed alone or
  // last ("Helena, MT") stays itself.
  if (out.find(' ') == std::string::npos) return out;
  std::string full;
  for (std::size_t start = 0;;) {
    const std::size_t end = out.find(' ', start);
    if (end == std::string::npos) {
      full.append(out, start);
      return full;
    }
    full += FullWord(std::string_view(out).substr(start, end - start));
    full += ' ';
    start = end + 1;
  }
}

std::string PlaceNameCp437(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t length = common::DecodeUtf8(utf8, c);
    utf8.remove_prefix(length);
    // The code page is tried before the plain form, so letters it has, such as the ü of Ürümqi,
    // keep their marks.
    if (const std::optional<unsigned char> byte = common::UnicodeToCp437(c)) {
      out += static_cast<char>(*byte);
      continue;
    }
    const FoldRow* row = c == common::kNotUtf8 ? nullptr : FoldRowOf(c);
    const std::string plain = row ? common::Utf8ToCp437(Text(row->plain)) : std::string();
    // One character may become several, so the result can be longer than the name has characters.
    out += plain.empty() ? "?" : plain;
  }
  return out;
}

PlaceSearch FindPlaces(std::string_view typed) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t comma = typed.find(',');
    parts.push_back(FoldPlaceName(Trim(typed.substr(0, comma))));
    if (comma == std::string_view::npos) break;
    typed.remove_prefix(comma + 1);
  }
  PlaceSearch search;
  const std::string& key = parts.front();
  if (key.empty()) return search;
  // The name as typed and without its suffix, each matched against the names as stored and
  // without theirs.
  const std::string_view brief = WithoutSuffix(key);
  auto citiesNamed = [&](const NameRow* names, std::size_t count) {
    std::vector<uint32_t> cities;
    AddCitiesNamed(names, count, key, cities);
    if (brief.size() != key.size()) AddCitiesNamed(names, count, brief, cities);
    std::sort(cities.begin(), cities.end());
    cities.erase(std::unique(cities.begin(), cities.end()), cities.end());
    return cities;
  };
  const std::vector<uint32_t> named = citiesNamed(kNames, kNameCount);

  const std::vector<std::string> qualifiers(parts.begin() + 1, parts.end());
  std::vector<uint32_t> kept;
  auto keepFitting = [&](const std::vector<uint32_t>& cities) {
    std::copy_if(cities.begin(), cities.end(), std::back_inserter(kept),
                 [&](uint32_t city) { return Fits(kCities[city], qualifiers); });
  };
  keepFitting(named);
  // None of the cities of the name fits: those that bear it in another language alone, which
  // is another city's own name ("Rome, Togo").
  if (kept.empty()) keepFitting(citiesNamed(kNarrowedNames, kNarrowedNameCount));
  if (kept.empty()) {
    search.elsewhere = Ranked(named);
    return search;
  }
  search.cities = Ranked(kept);
  search.taken = NameMeansFirst(search.cities);
  return search;
}

bool NameMeansFirst(const std::vector<Place>& cities) {
  if (cities.size() == 1) return true;
  if (cities.size() < 2) return false;
  const Place& first = cities[0];
  if (!first.populationKnown) {
    // A zone's city, above its namesakes in other countries; not above a namesake of its own
    // country, nor above another zone's city.
    return std::none_of(cities.begin() + 1, cities.end(), [&](const Place& p) {
      return !p.populationKnown || p.countryCode == first.countryCode;
    });
  }
  return first.population > 0 &&
         static_cast<unsigned long long>(first.population) >= 5ULL * cities[1].population;
}

std::size_t GazetteerSize() { return kCityCount; }

}  // namespace horoscope
