/*
 * Finds cities by folded name in constant tables whose strings are offsets into one block of text.
 * FindPlaces cuts the typed text at commas, folds each part, looks the first up by binary search
 * and uses the others as filters; rows that pass are copied into Place values. This works only
 * while the table's keys are folded as FoldPlaceName folds and sorted by byte value.
 */
#include "place/gazetteer.h"

#include <algorithm>
#include <cstring>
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

// The qualifier must already be folded, as the keys are. Region and country may be shortened to
// their first words, while the country code has to match in full.
bool Narrows(const CityRow& city, std::string_view qualifier) {
  const CountryRow& country = kCountries[city.country];
  return Names(qualifier, Text(kRegions[city.region].key)) || Names(qualifier, Text(country.key)) ||
         qualifier == Text(country.code);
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
  // The table holds hundred-thousandths of a degree: 5150853 becomes 51.50853.
  place.latitude = row.latitude / 100000.0;
  place.longitude = row.longitude / 100000.0;
  place.population = row.population;
  place.zone = Text(kZones[row.zone]);
  return place;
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
    if (c == ' ' || c == '\t') {
      // A blank is only remembered here and written once another character follows, so runs shrink
      // to one space and blanks at either end vanish: "  New   York " becomes "new york".
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    if (c < 0x80) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (const char* folded = c == common::kNotUtf8 ? nullptr : FoldOf(c)) {
      out += folded;
    } else {
      out += bytes;  // folds to itself (or is not UTF-8, and matches nothing)
    }
  }
  return out;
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
    // Without a comma, substr takes all that remains, so the last part is stored before the loop
    // ends and `parts` has at least one entry.
    parts.push_back(FoldPlaceName(Trim(typed.substr(0, comma))));
    if (comma == std::string_view::npos) break;
    typed.remove_prefix(comma + 1);
  }
  PlaceSearch search;
  const std::string& key = parts.front();
  // Qualifiers alone find nothing: ", Canada" returns an empty list.
  if (key.empty()) return search;
  const CityRow* end = kCities + kCityCount;
  // Equal keys stand next to each other in the sorted table, so the loop below starts at the first
  // of them and stops at the first different key. Results keep the table's order.
  const CityRow* first = std::lower_bound(
      kCities, end, key, [](const CityRow& r, const std::string& k) { return Text(r.key) < k; });
  for (const CityRow* row = first; row != end && Text(row->key) == key; ++row) {
    // Every qualifier has to fit the same row. Empty ones are passed over, so "London," finds what
    // "London" finds.
    const bool kept = std::all_of(parts.begin() + 1, parts.end(), [&](const std::string& q) {
      return q.empty() || Narrows(*row, q);
    });
    if (!kept) continue;
    // Cities of one name in the same region and country cannot be told apart by anything
    // typed: the first, the most populous, stands for them all.
    Place place = PlaceOf(*row);
    const bool shadowed = std::any_of(
        search.cities.begin(), search.cities.end(),
        [&](const Place& p) { return p.region == place.region && p.country == place.country; });
    if (!shadowed) search.cities.push_back(std::move(place));
  }
  return search;
}

std::size_t GazetteerSize() { return kCityCount; }

}  // namespace horoscope
